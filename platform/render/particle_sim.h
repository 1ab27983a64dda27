#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/math.h"

namespace isle {
class ParticleEffect;

struct Particle {
    Vec3 position;
    float size;
    Color color; // straight alpha
    bool additive;
};

// The particles of a playing effect at a moment, worked out from the time since it started
// (nothing is stored, so every frame, pause and replay agrees). Kinds: "burst" (chips
// thrown out and falling), "sparks" (fast bright specks), "glow" (a soft light with motes
// rising, for open chests).
void ForEachParticle(const ParticleEffect& effect, Vec3 origin, double now, uint64_t seed,
                     const std::function<void(const Particle&)>& emit);
} // namespace isle
