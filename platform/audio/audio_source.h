#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace isle {
// One-shot playback; plays overlap freely. The audio system drains what was asked for at
// the end of the frame. An inactive or disabled source plays nothing.
class AudioSource : public ComponentOf<AudioSource> {
public:
    struct Shot {
        std::string clip;
        float volumeScale;
        uint64_t frame = 0; // the frame it was asked for in
    };
    float volume = 1;
    void PlayOneShot(const std::string& clip, float volumeScale = 1);
    std::vector<Shot> queued;
};
} // namespace isle
