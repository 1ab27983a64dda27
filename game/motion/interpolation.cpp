/*
 * Clamps fractions and blends angles for the motion routines.
 */
#include "game/motion/interpolation.h"

#include <algorithm>
#include <cmath>

namespace isle {

float Clamp01(float x) {
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

float SmoothStep01(float x) {
    const float c = Clamp01(x);
    return 3 * c * c - 2 * c * c * c;
}

// From 350 to 10, d = -340 becomes 20, so p = 1 gives 370: the result is not wrapped back.
float LerpAngle(float a, float b, float p) {
    float d = b - a;
    d = std::clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
    if (d > 180) d -= 360;
    return a + d * Clamp01(p);
}

Vec3 LerpAngle(Vec3 a, Vec3 b, float p) {
    return {LerpAngle(a.x, b.x, p), LerpAngle(a.y, b.y, p), LerpAngle(a.z, b.z, p)};
}
} // namespace isle
