#pragma once
// What a view sees, as planes, for leaving out of a pass what cannot show in it. A mesh is
// tested as the ball around its bounds: one near a corner of the volume, or a long one
// beside it, may pass though it is not seen, never the other way round. Inline: the
// renderer asks this of every mesh every frame.
#include <array>

#include "platform/core/math.h"
#include "platform/physics/shapes.h"

namespace isle {
// An axis-aligned box as its centre and half size.
struct BoxReach {
    Vec3 centre, half;
    float Radius() const { return glm::length(half); }
    Aabb Bounds() const { return {centre - half, centre + half}; }
};

// The axis-aligned box around a box carried by a matrix (a model matrix: its world bounds).
inline BoxReach TransformedBounds(const Mat4& m, const BoxReach& box) {
    const Vec3 c = box.centre, h = box.half;
    // Each axis reaches as far as the box's three carried axes reach along it.
    return {Vec3(m[0]) * c.x + Vec3(m[1]) * c.y + Vec3(m[2]) * c.z + Vec3(m[3]),
            glm::abs(Vec3(m[0])) * h.x + glm::abs(Vec3(m[1])) * h.y + glm::abs(Vec3(m[2])) * h.z};
}

// The six planes of a view-projection matrix (GL clip space); a point is inside when it is
// on the positive side of all of them.
struct ViewVolume {
    // Plane i: unit normal (x[i], y[i], z[i]) and offset w[i], tested all six without an early
    // way out: nearly everything is inside, and a branch per plane costs more than the sums.
    std::array<float, 6> x, y, z, w;
    explicit ViewVolume(const Mat4& viewProjection);
    // Whether any of the ball around centre may be inside.
    bool Touches(Vec3 centre, float radius) const {
        bool inside = true;
        for (size_t i = 0; i < 6; ++i)
            inside &= x[i] * centre.x + y[i] * centre.y + z[i] * centre.z + w[i] >= -radius;
        return inside;
    }
};
} // namespace isle
