#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/shapes.h"

namespace isle {
// A box, sphere or capsule on its object, oriented and scaled by the object's transform.
// Solid colliders block bodies; triggers report who enters and leaves. Disabled colliders,
// and colliders of inactive objects, take no part.
class Collider : public ComponentOf<Collider> {
public:
    enum class Shape { Box, Sphere, Capsule };
    Shape shape = Shape::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};  // box
    float radius = 0.5f; // sphere and capsule
    float height = 2.0f; // capsule, along its axis
    int axis = 1;        // capsule axis: 0 x, 1 y, 2 z
    bool isTrigger = false;
    // World taps go to the nearest collider that accepts them.
    bool acceptsTaps = false;

    // Switching off and on again, even within one frame, makes everything inside a trigger
    // get "left" and then "entered" anew (writing `enabled` twice between two steps would
    // go unnoticed). The collider's own object hears only the "entered".
    void SetEnabled(bool on);
    // Counts the times the collider was switched off through SetEnabled.
    uint32_t Epoch() const { return epoch_; }

    // Where the collider stands now (kept until the next call).
    const WorldShape& ShapeInWorld() const;
    bool TakesPart() const;
    // The shape kept from the last call is still what ShapeInWorld would give: neither the
    // collider's fields nor its transform (`t`, its object's) changed since.
    bool ShapeKept(const Transform& t) const {
        const Kept& k = kept_;
        return k.valid && k.changes == t.Changes() && SameFields();
    }

    void OnCreated() override;

private:
    friend class PhysicsSystem;
    WorldShape Compute(const Mat4& m) const;
    bool SameFields() const {
        const Kept& k = kept_;
        return k.shape == shape && k.center == center && k.size == size && k.radius == radius &&
               k.height == height && k.axis == axis;
    }

    uint32_t epoch_ = 0;
    // The physics system's marks: known to it, and in its list of those moved since its
    // query grid was built. A copy of the collider starts without them.
    struct Marks {
        bool known = false;
        uint32_t moved = 0;
        Marks() = default;
        Marks(const Marks&) {}
        Marks& operator=(const Marks&) { return *this; }
    };
    Marks marks_;
    // The last shape worked out, and what it was worked out from: most colliders stand
    // still, and every physics step and query asks for their shape. A copy works its own
    // out afresh (its transform counts its changes from its own start).
    // What every step compares comes first, so it shares the fields' cache line.
    struct Kept {
        bool valid = false;
        uint32_t changes = 0;  // the transform's count when the shape was last confirmed
        uint32_t revision = 0; // counts the times the result was worked out anew
        Shape shape = Shape::Box;
        Vec3 center{0}, size{0};
        float radius = 0, height = 0;
        int axis = 0;
        Mat4 world{1};
        WorldShape result;
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) { return *this; }
    };
    mutable Kept kept_;
};
} // namespace isle
