/*
 * Every draw steps one seeded 64-bit state, so the same seed and order of calls repeat the same
 * numbers.
 */
#include "platform/support/random.h"

namespace isle {
// PCG32 (XSH RR).
void Random::Seed(uint64_t seed) {
    state_ = 0;
    // An odd increment gives the generator its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // max is left out: Range(0, 10) gives at most 9.
    return static_cast<int>(min + static_cast<int64_t>((NextU32() * span) >> 32));
}

float Random::Value01() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    // Inclusive of both ends, as the game expects.
    const float t = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Points outside are redrawn, so the number of draws varies.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
} // namespace isle
