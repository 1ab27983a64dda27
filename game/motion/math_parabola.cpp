/*
 * Adds a vertical arc to the straight line between two points.
 */
#include "game/motion/math_parabola.h"

#include "game/motion/interpolation.h"

namespace isle::MathParabola {
namespace {
// At t = 0.5 this is 4 × height × 0.25 = height; at t = 0 and t = 1 it is 0.
float Arc(float height, float t) {
    return 4 * height * t * (1 - t);
}
} // namespace

Vec3 Parabola(Vec3 start, Vec3 end, float height, float t) {
    const Vec3 line = LerpLinear(start, end, t);
    return {line.x, Arc(height, t) + line.y, line.z};
}

Vec2 Parabola(Vec2 start, Vec2 end, float height, float t) {
    const Vec2 line = LerpLinear(start, end, t);
    return {line.x, Arc(height, t) + line.y};
}
} // namespace isle::MathParabola
