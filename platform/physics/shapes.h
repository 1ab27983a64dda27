#pragma once
#include "platform/core/math.h"

namespace isle {
struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
    Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    bool operator==(const Aabb&) const = default;
};

// A collider as it stands in the world. Spheres are capsules whose core segment is a point,
// so every round shape goes through the same segment tests.
struct WorldShape {
    bool box = false;
    Vec3 center{0, 0, 0};
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // box orientation, unit length
    Vec3 half{0, 0, 0};                               // box half extents
    Vec3 a{0, 0, 0}, b{0, 0, 0};                      // round core segment
    float radius = 0;
    Aabb bounds;

    void Translate(Vec3 d);
    void ComputeBounds();
};

WorldShape BoxShape(Vec3 center, Vec3 halfExtents, Quat rotation);
WorldShape SphereShape(Vec3 center, float radius);
WorldShape CapsuleShape(Vec3 a, Vec3 b, float radius);

// How far `a` sits inside `b`: the unit normal points from b towards a, and moving a by
// normal * depth separates them. False when they do not overlap.
bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth);
bool Overlap(const WorldShape& a, const WorldShape& b);
// Distance along a unit direction to the first point of the shape; 0 when the origin is inside.
bool RayHit(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance);

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b);
} // namespace isle
