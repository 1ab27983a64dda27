#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace isle {
// Plays nothing and remembers what it was last asked to play: headless runs and tests.
class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float gain;
    };
    void Load(const AudioClip& clip) override { loaded.push_back(clip.name); }
    // Only the latest plays are remembered: a long headless run must not grow without end.
    static constexpr size_t kRemembered = 256;
    NullAudioBackend() { played.reserve(2 * kRemembered); }
    void Play(const std::string& clip, float gain) override {
        if (played.size() == 2 * kRemembered) played.erase(played.begin(), played.begin() + kRemembered);
        played.push_back({clip, gain});
    }
    void StopAll() override { ++stops; }
    int PlayingCount() const override { return 0; }

    std::vector<std::string> loaded;
    std::vector<Played> played;
    int stops = 0;
};
} // namespace isle
