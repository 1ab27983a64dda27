#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// A box, sphere or capsule on its object, oriented and scaled by the object's transform.
// Solid colliders block bodies; triggers report who enters and leaves. Disabled colliders,
// and colliders of inactive objects, take no part.
class Collider : public ComponentOf<Collider> {
public:
    enum class Shape { Box, Sphere, Capsule };
    Shape shape = Shape::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1}; // box
    float radius = 0.5f; // sphere and capsule
    float height = 2.0f; // capsule, along its axis
    int axis = 1;        // capsule axis: 0 x, 1 y, 2 z
    bool isTrigger = false;
    // World taps go to the nearest collider that accepts them.
    bool acceptsTaps = false;
};
} // namespace isle
