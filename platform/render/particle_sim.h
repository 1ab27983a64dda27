#pragma once
#include <cstdint>
#include <utility>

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
// Takes each particle; refers to a callable that outlives the call (no copy, no heap).
class ParticleSink {
public:
    template <class F>
    ParticleSink(F& f) // NOLINT: made from a lambda at the call
        : target_(&f), call_([](void* t, const Particle& p) { (*static_cast<F*>(t))(p); }) {}
    void operator()(const Particle& p) const { call_(target_, p); }

private:
    void* target_;
    void (*call_)(void*, const Particle&);
};
void ForEachParticle(const ParticleEffect& effect, Vec3 origin, double now, uint64_t seed, ParticleSink emit);
} // namespace isle
