/*
 * Works out a particle's position, size and colour from its index, the seed and the time since the
 * effect started, and hands it straight to the sink. Hash01 gives repeatable fractions, Direction
 * turns two of them into a unit vector, and ForEachParticle combines both for the effect's kind.
 * Each salt draws a separate number for the same particle, so a new property needs a salt of its
 * own.
 */
#include "platform/render/particle_sim.h"

#include <cmath>

#include "platform/render/particle_effect.h"

namespace isle {
namespace {
float Hash01(uint64_t seed, uint32_t i, uint32_t salt) {
    uint64_t x =
        seed * 0x9E3779B97F4A7C15ull + (static_cast<uint64_t>(i) << 20) + salt * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

Vec3 Direction(uint64_t seed, uint32_t i, float minUp) {
    const float a = Hash01(seed, i, 1) * 6.2831853f;
    // An even spread in height gives an even spread over the part of the sphere above minUp.
    const float y = minUp + (1 - minUp) * Hash01(seed, i, 2);
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {std::cos(a) * r, y, std::sin(a) * r};
}
} // namespace

void ForEachParticle(const ParticleEffect& effect, Vec3 origin, double now, uint64_t seed,
                     ParticleSink emit) {
    if (!effect.IsPlaying()) return;
    const float t = static_cast<float>(now - effect.StartedAt());
    // Keeps life above zero for the division below.
    const float duration = effect.duration > 0.01f ? effect.duration : 0.01f;
    const Color base = effect.color;
    if (effect.kind == "glow") {
        const float pulse = 0.85f + 0.15f * std::sin(t * 3.0f);
        emit({origin + Vec3{0, 0.6f, 0}, 2.6f * pulse, Color{base.r, base.g, base.b, base.a * 0.55f}, true});
        constexpr int kMotes = 14;
        for (uint32_t i = 0; i < kMotes; ++i) {
            const float period = 1.6f + Hash01(seed, i, 3);
            const float phase = std::fmod(t + Hash01(seed, i, 4) * period, period) / period;
            const Vec3 d = Direction(seed, i, 0);
            const Vec3 p = origin + Vec3{d.x * 0.8f, 0.2f + phase * 2.4f, d.z * 0.8f};
            // Zero at both ends of the phase, which hides a mote's jump back to the start.
            const float fade = std::sin(phase * 3.14159f);
            emit({p, 0.22f, Color{base.r, base.g, base.b, base.a * fade}, true});
        }
        return;
    }
    const bool sparks = effect.kind == "sparks";
    const int count = sparks ? 18 : 22;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        const float life = duration * (0.55f + 0.45f * Hash01(seed, i, 5));
        if (t > life) continue;
        const float k = t / life;
        const Vec3 d = Direction(seed, i, sparks ? -0.2f : 0.25f);
        const float speed = sparks ? 7 + 5 * Hash01(seed, i, 6) : 3 + 3 * Hash01(seed, i, 6);
        const float gravity = sparks ? 6.0f : 12.0f;
        const Vec3 p = origin + d * speed * t + Vec3{0, -0.5f * gravity * t * t, 0};
        const float size = sparks ? 0.14f * (1 - k) + 0.03f : 0.32f * (1 - k * k) + 0.05f;
        emit({p, size, Color{base.r, base.g, base.b, base.a * (1 - k * k)}, sparks});
    }
}
} // namespace isle
