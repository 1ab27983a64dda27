/*
 * Works out a collider's shape in the world from its fields and its transform's matrix, and keeps
 * it until either changes. Colliders and rigid bodies also add themselves to the physics system
 * here when created.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"

namespace isle {

void Collider::SetEnabled(bool on) {
    // Counts even when already off; the physics system compares epochs to notice an off and on
    // between two steps.
    if (!on) ++epoch_;
    enabled = on;
}

bool Collider::TakesPart() const {
    return enabled && Object().ActiveInHierarchy();
}

void Collider::OnCreated() {
    GetEngine().Physics().Add(this);
}
void RigidBody::OnCreated() {
    GetEngine().Physics().Add(this);
}

const WorldShape& Collider::ShapeInWorld() const {
    const Transform& t = GetTransform();
    Kept& k = kept_;
    const bool sameFields = SameFields();
    if (k.valid && sameFields && k.changes == t.Changes()) return k.result;
    const Mat4& m = t.LocalToWorld();
    k.changes = t.Changes();
    // The count moved but the matrix is the same: revision stays, so the physics system need not
    // take the shape again.
    if (k.valid && sameFields && k.world == m) return k.result;
    k.valid = true;
    k.world = m;
    k.shape = shape;
    k.center = center;
    k.size = size;
    k.radius = radius;
    k.height = height;
    k.axis = axis;
    k.result = Compute(m);
    ++k.revision;
    return k.result;
}

WorldShape Collider::Compute(const Mat4& m) const {
    Vec3 axes[3];
    Vec3 scale;
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        scale[i] = glm::length(column);
        // A column of almost no length gives no direction, so the unit axis stands in.
        axes[i] = scale[i] > 1e-8f ? column / scale[i] : Vec3(i == 0, i == 1, i == 2);
    }
    const Vec3 c(m * Vec4(center, 1));
    switch (shape) {
    case Shape::Box: {
        WorldShape s;
        s.box = true;
        s.center = s.a = s.b = c;
        for (int i = 0; i < 3; ++i)
            s.axes[i] = axes[i];
        s.half = glm::abs(size * scale) * 0.5f;
        s.ComputeBounds();
        return s;
    }
    case Shape::Sphere:
        return SphereShape(c, radius * std::max({scale.x, scale.y, scale.z}));
    case Shape::Capsule: {
        const int ax = std::clamp(axis, 0, 2);
        // With scale (1, 3, 2), height 2, radius 0.5 and axis 1, r is 1 and halfHeight 3, so the
        // segment ends lie 2 from the centre. A capsule too short for its radius becomes a sphere.
        const float r = radius * std::max(scale[(ax + 1) % 3], scale[(ax + 2) % 3]);
        const float halfHeight = std::max(height * scale[ax] * 0.5f, r);
        const Vec3 offset = axes[ax] * (halfHeight - r);
        return CapsuleShape(c - offset, c + offset, r);
    }
    }
    return SphereShape(c, 0);
}
} // namespace isle
