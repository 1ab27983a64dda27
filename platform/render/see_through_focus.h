#pragma once
#include "platform/core/component.h"

namespace isle {
// The one thing the camera must always see: whatever stands between the camera and this
// point (tree crowns, roofs) thins out around it on screen, so the character is never lost.
// The ground and anything lower than `clearAbove` stay whole.
class SeeThroughFocus : public ComponentOf<SeeThroughFocus> {
public:
    float height = 1.0f;     // above the object's origin
    float radius = 1.8f;     // world units around the line of sight
    float clearAbove = 0.9f; // world height under which nothing is thinned
};
} // namespace isle
