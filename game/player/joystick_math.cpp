/*
 * Stateless geometry for the joystick knob, the movement it sends and the tutorial's edge pointer,
 * worked out from pixel or viewport values.
 */
#include "game/player/joystick_math.h"

#include <algorithm>
#include <cmath>

namespace isle {
std::optional<Vec3> KnobOffset(Vec3 d, float maxRadius, float maxSwipe) {
    const float distance = glm::length(d);
    if (distance <= 2) return std::nullopt;
    // With maxRadius 83 and maxSwipe 450, a 225 px drag gives 41.5.
    const float radius = std::min(maxRadius, distance * maxRadius / maxSwipe);
    // atan of the slope, with the side taken from x: a purely vertical drag gives ±π/2.
    const float angle = std::atan(d.y / d.x);
    // atan covers just the right half-plane, so for a leftward drag both components are negated.
    const float side = d.x >= 0 ? 1.0f : -1.0f;
    return Vec3{side * std::cos(angle) * radius, side * std::sin(angle) * radius, 0};
}

std::optional<Vec3> DragMovement(Vec3 m, float screenWidth) {
    if (glm::dot(m, m) <= 2) return std::nullopt;
    return m / (0.2f * screenWidth);
}

EdgePointer PlaceEdgePointer(Vec3 p, Vec2 screen) {
    EdgePointer out;
    if (p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) return out;
    const float w = screen.x, h = screen.y;
    // On a 1000 px wide screen, p.x 1.5 gives x 1000, which is then pulled back to 450.
    float x = -w / 2 + p.x * w;
    float y = -h / 2 + p.y * h;
    if (x < -w / 2) x = -w / 2 + 50;
    if (x > w / 2) x = w / 2 - 50;
    if (y < -h / 2) y = -h / 2 + 50;
    if (y > h / 2) y = h / 2 - 50;
    out.visible = true;
    out.position = {x, y, 0};
    out.angleDegrees = std::atan2(y, x) * 180 / 3.14159265358979f;
    return out;
}
} // namespace isle
