#pragma once
#include <string>
#include <vector>

namespace isle {
// A sound held in memory: mono samples in -1..1 at one sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};
} // namespace isle
