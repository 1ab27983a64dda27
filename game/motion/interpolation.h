#pragma once
#include "platform/core/math.h"

namespace isle {
float Clamp01(float x);
// 3c² − 2c³ with c = clamp01(x).
float SmoothStep01(float x);

// a + (b − a) × clamp01(p). A fraction at or past 1 gives exactly b, so the last step of a
// change always lands on its target.
template <class V> V LerpLinear(V a, V b, float p) {
    const float c = Clamp01(p);
    if (c >= 1) return b;
    return a + (b - a) * c;
}

// The smooth step applied twice: starts and stops gently.
template <class V> V LerpEased(V a, V b, float p) {
    return LerpLinear(a, b, SmoothStep01(SmoothStep01(p)));
}

// Degrees, always the short way round (350 → 10 passes through 0, not 180).
float LerpAngle(float a, float b, float p);
Vec3 LerpAngle(Vec3 a, Vec3 b, float p);
} // namespace isle
