/*
 * Builds world-space boxes, spheres and capsules and answers whether two overlap, how to separate
 * them, and where a ray first meets one. A round shape is a segment with a radius, a sphere being
 * one whose ends coincide, so one routine serves both. Penetration rejects on bounds, then picks
 * the routine for the two kinds; RayHit picks between box and round. Both rely on the bounds, axes
 * and end points having been filled in by the shape builders and kept in step by Translate.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace isle {
namespace {
// Compared with plain lengths in some places and squared lengths in others; against a squared
// length it cuts off at 0.001 units.
constexpr float kEps = 1e-6f;

// Closest points between segments p1q1 and p2q2 (both may be points).
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    // Minimises the distance between p1 + d1*s and p2 + d2*t, with s and t held to 0..1. The
    // branches for tiny a or e keep a segment that is really a point from causing a division by
    // zero.
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom vanish and have many closest pairs, so s = 0 is picked
            // and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, the earlier s no longer matches it, so s is solved again for that
            // fixed end of the second segment.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Dotting with the axes undoes the rotation only because they are unit length and at right angles.
Vec3 ToLocal(const WorldShape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vec3 ToWorldDir(const WorldShape& box, Vec3 v) {
    return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

Vec3 AnyPerpendicularUp(Vec3 fallback) {
    return glm::length(fallback) > kEps ? glm::normalize(fallback) : Vec3{0, 1, 0};
}

bool RoundRound(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    Vec3 ca, cb;
    ClosestSegmentSegment(a.a, a.b, b.a, b.b, ca, cb);
    const Vec3 d = ca - cb;
    const float dist2 = glm::dot(d, d), r = a.radius + b.radius;
    // Shapes that just touch do not count. With radii 0.5 and 1 and cores 1.2 apart, the depth is
    // 0.3.
    if (dist2 >= r * r) return false;
    const float dist = std::sqrt(dist2);
    // Crossing cores give no direction to divide out, so the line between the centres is used, or
    // straight up if those coincide too.
    normal = dist > kEps ? d / dist : AnyPerpendicularUp(a.center - b.center);
    depth = r - dist;
    return true;
}

// Round shape `a` against box `b`; the normal points from the box towards the round shape.
bool RoundBox(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    // In the box's own frame the closest box point is a plain clamp to the half extents.
    const Vec3 la = ToLocal(b, a.a), lb = ToLocal(b, a.b), h = b.half;
    // Alternating projections between the segment and the box converge on the closest pair.
    Vec3 p = (la + lb) * 0.5f, q = glm::clamp(p, -h, h);
    for (int i = 0; i < 6; ++i) {
        const Vec3 np = ClosestOnSegment(q, la, lb);
        const Vec3 nq = glm::clamp(np, -h, h);
        // Tested before p is overwritten, but acted on after both points are updated, so p and q
        // stay a matching pair.
        const bool settled = glm::dot(np - p, np - p) < 1e-12f;
        p = np;
        q = nq;
        if (settled) break;
    }
    const Vec3 d = p - q;
    const float dist2 = glm::dot(d, d);
    if (dist2 > 1e-10f) {
        if (dist2 >= a.radius * a.radius) return false;
        const float dist = std::sqrt(dist2);
        normal = ToWorldDir(b, d / dist);
        depth = a.radius - dist;
        return true;
    }
    // The core is inside the box: leave through the face that needs the shortest push.
    float best = INFINITY;
    Vec3 bestDir{0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        // The extent includes the radius, so the push clears the whole shape, not just its core.
        // With half extent 1 and a sphere of radius 0.5 at 0.8, lo is 0.3 and hi 1.3: up costs
        // 0.7, down 2.3.
        const float lo = std::min(la[i], lb[i]) - a.radius, hi = std::max(la[i], lb[i]) + a.radius;
        const float up = h[i] - lo, down = hi + h[i];
        if (up < best) {
            best = up;
            bestDir = b.axes[i];
        }
        if (down < best) {
            best = down;
            bestDir = -b.axes[i];
        }
    }
    normal = bestDir;
    depth = best;
    return true;
}

float ProjectedRadius(const WorldShape& box, Vec3 axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axis test over three face axes of each box and nine edge cross products. One axis
// without overlap proves the boxes apart; otherwise the axis with the least overlap gives the
// normal, turned to point from b to a.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    const Vec3 t = a.center - b.center;
    float best = INFINITY;
    Vec3 bestAxis{0, 1, 0};
    auto test = [&](Vec3 axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-8f) return true; // parallel edges: covered by the face axes
        // Cross products are shorter than unit length unless the edges are perpendicular; without
        // scaling, their overlaps could not be compared with the others.
        axis /= std::sqrt(len2);
        const float dist = glm::dot(t, axis);
        const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(dist);
        if (overlap <= 0) return false;
        if (overlap < best) {
            best = overlap;
            bestAxis = dist >= 0 ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i]) || !test(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]))) return false;
    normal = bestAxis;
    depth = best;
    return true;
}

// Needs a unit direction, since the quadratic drops its leading factor. From 5 units away, aimed
// at the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc <= 0) {
        t = 0;
        return true;
    }
    if (b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Takes the nearest of the hits on the two end spheres and on the cylinder wall between them.
bool RayCapsule(const WorldShape& s, Vec3 o, Vec3 n, float& t) {
    bool hit = false;
    float best = INFINITY, ti;
    if (RaySphere(o, n, s.a, s.radius, ti)) best = ti, hit = true;
    if (RaySphere(o, n, s.b, s.radius, ti) && ti < best) best = ti, hit = true;
    const Vec3 d = s.b - s.a, m = o - s.a;
    const float dd = glm::dot(d, d);
    if (dd > kEps) {
        const float nd = glm::dot(n, d), md = glm::dot(m, d), mn = glm::dot(m, n);
        const float a = dd - nd * nd, k = glm::dot(m, m) - s.radius * s.radius;
        const float c = dd * k - md * md, b = dd * mn - nd * md;
        // A ray along the axis makes a vanish, which would break the division; the end spheres
        // alone decide then.
        if (std::abs(a) > kEps) {
            const float disc = b * b - a * c;
            if (disc >= 0) {
                float tc = (-b - std::sqrt(disc)) / a;
                if (c < 0) tc = 0; // starts inside the infinite cylinder
                // Position along the axis scaled by its length, so 0..dd spans the segment and
                // wall hits beyond the ends are dropped.
                const float along = md + tc * nd;
                if (tc >= 0 && along >= 0 && along <= dd && tc < best) best = tc, hit = true;
            }
        }
    }
    t = best;
    return hit;
}

bool RayBox(const WorldShape& s, Vec3 o, Vec3 n, float& t) {
    const Vec3 lo = ToLocal(s, o);
    const Vec3 ld{glm::dot(n, s.axes[0]), glm::dot(n, s.axes[1]), glm::dot(n, s.axes[2])};
    // Starting at 0 makes a ray from inside report 0 and rules out boxes behind the origin. Each
    // axis then narrows the interval: half extent 1, origin -3, direction +1 gives 2..4, so the
    // hit is at 2.
    float tmin = 0, tmax = INFINITY;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < kEps) {
            if (lo[i] < -s.half[i] || lo[i] > s.half[i]) return false;
            continue;
        }
        float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}
} // namespace

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kEps) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

void WorldShape::Translate(Vec3 d) {
    center += d;
    a += d;
    b += d;
    bounds.min += d;
    bounds.max += d;
}

// Must run after the other fields are set. A box reaches the sum of its axes' absolute parts: half
// extents of 1 turned by 45 degrees reach about 1.414.
void WorldShape::ComputeBounds() {
    if (box) {
        Vec3 e{0};
        for (int i = 0; i < 3; ++i)
            e += glm::abs(axes[i]) * half[i];
        bounds = {center - e, center + e};
    } else {
        bounds = {glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius)};
    }
}

WorldShape BoxShape(Vec3 center, Vec3 halfExtents, Quat rotation) {
    WorldShape s;
    s.box = true;
    s.center = center;
    s.half = glm::abs(halfExtents);
    s.axes[0] = rotation * Vec3{1, 0, 0};
    s.axes[1] = rotation * Vec3{0, 1, 0};
    s.axes[2] = rotation * Vec3{0, 0, 1};
    s.a = s.b = center;
    s.ComputeBounds();
    return s;
}

WorldShape SphereShape(Vec3 center, float radius) {
    return CapsuleShape(center, center, radius);
}

WorldShape CapsuleShape(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = std::abs(radius);
    s.ComputeBounds();
    return s;
}

// The normal points from b to a, so moving a by normal * depth pushes it out of b. Both outputs
// are left unwritten when the result is false.
bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    if (!a.box && !b.box) return RoundRound(a, b, normal, depth);
    if (!a.box) return RoundBox(a, b, normal, depth);
    if (!b.box) {
        if (!RoundBox(b, a, normal, depth)) return false;
        // RoundBox wants the round shape first, so the arguments were swapped and its normal
        // points the wrong way round for the caller.
        normal = -normal;
        return true;
    }
    return BoxBox(a, b, normal, depth);
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    Vec3 n;
    float d;
    return Penetration(a, b, n, d);
}

// The direction must already be unit length, or distance and maxDistance would not be in world
// units. A hit exactly at maxDistance counts; a miss leaves distance untouched.
bool RayHit(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance) {
    float t;
    const bool hit = s.box ? RayBox(s, origin, direction, t) : RayCapsule(s, origin, direction, t);
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}
} // namespace isle
