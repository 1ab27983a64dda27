/*
 * Queues shots stamped with the current frame; an inactive or disabled source drops them.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/engine.h"

namespace isle {
void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    queued.push_back({clip, volumeScale, GetEngine().FrameCount()});
}
} // namespace isle
