#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace isle {
// One-shot playback; plays overlap freely. The audio system drains what was asked for.
class AudioSource : public ComponentOf<AudioSource> {
public:
    struct Shot {
        std::string clip;
        float volumeScale;
    };
    float volume = 1;
    void PlayOneShot(const std::string& clip, float volumeScale = 1) { queued.push_back({clip, volumeScale}); }
    std::vector<Shot> queued;
};
} // namespace isle
