#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace isle {
// Plays nothing and remembers what it was asked to play: headless runs and tests.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float gain;
    };
    void Load(const AudioClip& clip) override { loaded.push_back(clip.name); }
    void Play(const std::string& clip, float gain) override { played.push_back({clip, gain}); }
    void StopAll() override { ++stops; }
    int PlayingCount() const override { return 0; }

    std::vector<std::string> loaded;
    std::vector<Played> played;
    int stops = 0;
};
} // namespace isle
