#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace isle {
// The engine's one seeded source. Written out by hand (no std distributions) so a seed
// gives the same numbers natively and in the browser.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // [min, max]
    float Range(float min, float max);
    float Value01();
    Vec3 InsideUnitSphere();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};
} // namespace isle
