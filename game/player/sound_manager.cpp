/*
 * Sends clip names to one audio source as one-shots; a request is silently dropped while that
 * source is missing, as it is before the first frame, or when its clip setting is empty.
 */
#include "game/player/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace isle {
SoundManager* SoundManager::Instance = nullptr;

SoundManager::~SoundManager() {
    // Another manager may have taken Instance since; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::OnFirstFrame() {
    _source = Object().GetComponent<AudioSource>();
}

void SoundManager::PlayRandom(const Clips& clips, float volume) {
    if (!_source || clips.empty()) return;
    const int pick = GetEngine().CosmeticRand().Range(0, static_cast<int>(clips.size()));
    _source->PlayOneShot(clips[static_cast<size_t>(pick)], volume);
}

void SoundManager::ButtonClick() {
    if (_source && !_buttonClick.empty()) _source->PlayOneShot(_buttonClick, 1);
}

void SoundManager::ButtonRefused() {
    if (_source && !_buttonRefused.empty()) _source->PlayOneShot(_buttonRefused, 1);
}
} // namespace isle
