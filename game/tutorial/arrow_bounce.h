#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Bobs a guide arrow's look up and down and turns it slowly, so the eye finds it. It moves
// the look (a child), never the arrow itself: the guide scales the arrow as it pops in and
// out, and the screen-edge pointer reads the arrow's place.
class ArrowBounce : public ComponentOf<ArrowBounce> {
public:
    float height = 0.6f;     // how far the look rises above its rest
    float period = 1.1f;     // seconds per bounce
    float turnSpeed = 60.0f; // degrees per second about the vertical
    // Where the look stands off its rest (world axes: the arrow is never turned), so it can
    // step aside of a sign while the arrow itself stays over its target.
    Vec3 aside{0, 0, 0};

    void OnCreated() override;
    void OnFrame() override;

private:
    Vec3 _rest{0, 0, 0};
};
} // namespace isle
