#pragma once
#include <optional>

#include "platform/core/math.h"

namespace isle {
// Where the joystick knob sits for a pointer `d` pixels away from the press point. Within
// 2 px the knob is left where it was (nullopt), so a resting thumb does not jitter it.
// The offset grows with the drag and stops at maxRadius once the drag reaches maxSwipe.
std::optional<Vec3> KnobOffset(Vec3 d, float maxRadius, float maxSwipe);

// The movement a drag of `m` pixels sends: one fifth of the screen width is length 1, and
// the vector is not clamped. Nothing is sent for drifts whose squared length is 2 or less.
std::optional<Vec3> DragMovement(Vec3 m, float screenWidth);

// The screen-edge pointer to a tutorial target at viewport position p: hidden while the
// target is on screen, else placed on a screen-centred canvas (one unit per pixel), pulled
// 50 px inside an edge it crossed, and turned to point from the centre towards it.
struct EdgePointer {
    bool visible = false;
    Vec3 position{0, 0, 0};
    float angleDegrees = 0;
};
EdgePointer PlaceEdgePointer(Vec3 viewport, Vec2 screen);
} // namespace isle
