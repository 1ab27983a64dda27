#include "platform/audio/audio_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/support/log.h"

namespace isle {
namespace {
float SafeGain(float sourceVolume, float volumeScale) {
    const float gain = sourceVolume * volumeScale;
    return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}
} // namespace

void AudioSystem::AddClip(AudioClip clip) {
    Keep(clip);
}

void AudioSystem::Keep(AudioClip& clip) const {
    backend_.Load(clip);
    std::string name = clip.name;
    clips_[std::move(name)] = std::move(clip);
}

void AudioSystem::AddClipsLater(std::future<std::vector<AudioClip>> clips) {
    TakeLaterClips(); // one batch at a time
    later_ = std::move(clips);
}

void AudioSystem::AddClipsInSlices(std::function<std::optional<AudioClip>()> next) {
    TakeLaterClips(); // one batch at a time
    slices_ = std::move(next);
}

void AudioSystem::TakeLaterClips() const {
    if (later_.valid())
        for (AudioClip& clip : later_.get())
            Keep(clip);
    while (MakeOneSlice()) {
    }
}

bool AudioSystem::MakeOneSlice() const {
    if (!slices_) return false;
    std::optional<AudioClip> clip = slices_();
    if (!clip) {
        slices_ = nullptr;
        return false;
    }
    Keep(*clip);
    return true;
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end() && (later_.valid() || slices_)) {
        TakeLaterClips();
        it = clips_.find(name);
    }
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioSystem::ClipNames() const {
    TakeLaterClips();
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_)
        names.push_back(name);
    return names;
}

void AudioSystem::SetMuted(bool muted) {
    if (muted && !muted_) backend_.StopAll();
    muted_ = muted;
}

void AudioSystem::Late(Engine& engine) {
    // After the first frame (the renderer takes its turn after this one), or for a shot.
    if (later_.valid() && engine.FrameCount() >= 2) TakeLaterClips();
    if (slices_ && engine.FrameCount() >= slicesFrom_) {
        // One clip at least, then more while the frame's small share of time lasts.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (MakeOneSlice() && std::chrono::steady_clock::now() < until) {
        }
    }
    for (AudioSource* source : engine.GetScene().All<AudioSource>()) {
        if (source->queued.empty() || !source->Object().ActiveInHierarchy()) continue;
        // Swapped out first: nothing here may add to the list while it is walked.
        shots_.clear();
        shots_.swap(source->queued);
        if (muted_ || !source->enabled) continue;
        for (const AudioSource::Shot& shot : shots_) {
            // Asked for before the previous frame: its object went inactive before the sound
            // could play, and a late sound would belong to a moment long gone.
            if (shot.frame + 1 < engine.FrameCount()) continue;
            if (!HasClip(shot.clip)) {
                // Once per name: a typo in the scene should be visible, not flood the log.
                if (reportedMissing_.insert(shot.clip).second)
                    Log("audio: no clip named '" + shot.clip + "'");
                continue;
            }
            backend_.Play(shot.clip, SafeGain(source->volume, shot.volumeScale));
            ++played_;
        }
    }
}
} // namespace isle
