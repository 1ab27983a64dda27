#pragma once
#include "platform/core/math.h"

namespace isle::MathParabola {
// A point of a vertical arc from start to end, `height` above the straight line at t = 0.5.
// The arc term uses t unclamped, so past 1 the point sinks below end.
Vec3 Parabola(Vec3 start, Vec3 end, float height, float t);
// The same in a vertical plane: x across, y up.
Vec2 Parabola(Vec2 start, Vec2 end, float height, float t);
} // namespace isle::MathParabola
