// How the navigation system walks its agents, once per physics step.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle {
namespace {
constexpr float kArrived = 0.05f;   // metres short of the goal that count as there
constexpr float kShortcut = 1.0f;   // a destination moved less than this keeps the path when it can
constexpr double kRetry = 0.5;      // seconds before a failed or blocked agent searches again
constexpr float kKeepApart = 0.05f; // extra room agents try to keep between each other
constexpr float kLookAhead = 3.0f;  // metres ahead an agent steers round others

// Whether the segment passes through the rectangle (grid coordinates).
bool Crosses(Vec2 a, Vec2 b, const CellRect& r) {
    // Narrows t0..t1, the part of the segment inside the rectangle, one axis at a time. From (0,
    // 0) to (10, 0) against x 4..6, z -1..1, x leaves 0.4..0.6 and z takes nothing away, so it
    // crosses. Touching an edge counts.
    float t0 = 0, t1 = 1;
    const Vec2 d = b - a;
    const float lo[2] = {static_cast<float>(r.x0), static_cast<float>(r.z0)};
    const float hi[2] = {static_cast<float>(r.x1), static_cast<float>(r.z1)};
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - a[i]) / d[i], tb = (hi[i] - a[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

float TurnTowards(float current, float target, float maxStep) {
    // Adding 540 before the wrap and taking 180 off after gives the shorter way round, signed:
    // from 350 to 10 is 200 - 180 = 20, from 10 to 350 is 160 - 180 = -20. The sum must not be
    // negative, or fmod would return a negative remainder.
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    delta = std::clamp(delta, -maxStep, maxStep);
    return current + delta;
}
} // namespace

// Decides whether the walker needs a new search but runs none itself; it raises wantsPath and
// MoveAgents serves the request within its budget.
void NavigationSystem::Plan(Walker& w, Vec3 position) {
    NavAgent& a = *w.agent;
    if (!a.hasDestination) {
        w.hasPath = w.wantsPath = w.arrived = false;
        return;
    }
    // This return leaves wantsPath as it is, so a new search asked for because the grid changed
    // still takes place.
    if (w.hasPath && a.destination == w.plannedFor) return;
    // A target that crept a little (a soldier re-aiming at someone walking) keeps the path.
    if (w.hasPath && !a.pathPartial && w.corners.size() >= 2 &&
        FlatDistance(a.destination, w.plannedFor) < kShortcut) {
        const size_t last = w.corners.size() - 1;
        const Vec3 from = w.next < last ? w.corners[last - 1] : position;
        NavLayer& layer = LayerFor(a.radius);
        if (layer.Line(grid_, grid_.ToGrid(from), grid_.ToGrid(a.destination))) {
            w.corners[last] = grid_.ToWorld(grid_.ToGrid(a.destination));
            w.plannedFor = a.destination;
            w.arrived = false;
            return;
        }
    }
    w.wantsPath = true;
}

void NavigationSystem::MoveAgents(float dt) {
    if (walkersPurgedAt_ != scene_.DestroyedCount()) {
        walkersPurgedAt_ = scene_.DestroyedCount();
        std::erase_if(walkers_, [&](const Walker& w) { return !scene_.IsAlive(w.slot, w.serial); });
    }
    if (!walkersSorted_)
        std::stable_sort(walkers_.begin(), walkers_.end(),
                         [](const Walker& a, const Walker& b) { return a.order < b.order; });
    walkersSorted_ = true;

    std::vector<Moving>& moving = moving_;
    moving.clear();
    for (Walker& w : walkers_) {
        NavAgent& a = *w.agent;
        const SceneObject& o = a.Object();
        // Back from the pool, or switched off: whatever it was doing is over.
        if (o.Handle().generation != w.generation || !a.IsActiveAndEnabled()) {
            w.generation = o.Handle().generation;
            w.hasPath = w.wantsPath = w.arrived = false;
            w.corners.clear();
            if (!a.IsActiveAndEnabled()) {
                a.velocity = Vec3(0);
                continue;
            }
        }
        if (grid_.Width() == 0) continue;
        moving.push_back({&w, &LayerFor(a.radius), o.transform.Position(), a.velocity, a.radius});
    }
    if (moving.empty()) return;

    // Paths through changed places are found again.
    if (!changed_.empty())
        for (Moving& m : moving) {
            Walker& w = *m.walker;
            if (!w.hasPath) continue;
            // Short of its goal: any change may have opened the way.
            if (w.agent->pathPartial) w.wantsPath = true;
            Vec2 prev = grid_.ToGrid(m.position);
            for (size_t i = w.next; i < w.corners.size() && !w.wantsPath; ++i) {
                const Vec2 next = grid_.ToGrid(w.corners[i]);
                for (const CellRect& r : changed_)
                    if (Crosses(prev, next, r.Grown(m.layer->Cells() + 1))) {
                        w.wantsPath = true;
                        break;
                    }
                prev = next;
            }
        }

    for (Moving& m : moving)
        Plan(*m.walker, m.position);

    int budget = kPathsPerStep;
    const size_t count = moving.size();
    for (size_t k = 0; k < count && budget > 0; ++k) {
        Moving& m = moving[(planCursor_ + k) % count];
        Walker& w = *m.walker;
        if (!w.wantsPath || time_ < w.retryAt) continue;
        --budget;
        NavAgent& a = *w.agent;
        std::vector<Vec2>& points = points_;
        points.clear();
        const bool complete =
            search_.Find(grid_, *m.layer, grid_.ToGrid(m.position), grid_.ToGrid(a.destination), points);
        w.wantsPath = false;
        w.plannedFor = a.destination;
        w.arrived = false;
        if (points.empty()) {
            w.hasPath = false;
            w.wantsPath = true;
            w.retryAt = time_ + kRetry;
            continue;
        }
        w.corners.clear();
        for (Vec2 p : points)
            w.corners.push_back(grid_.ToWorld(p));
        w.next = w.corners.size() > 1 ? 1 : 0;
        w.hasPath = true;
        a.pathPartial = !complete;
    }
    planCursor_ = (planCursor_ + 1) % count;

    FindNeighbours(moving);
    for (size_t i = 0; i < count; ++i)
        Steer(moving, i, dt);
    std::vector<Vec3>& from = from_;
    from.resize(count);
    for (size_t i = 0; i < count; ++i) {
        from[i] = moving[i].position;
        moving[i].position += moving[i].velocity * dt;
    }
    Separate(moving);
    for (size_t i = 0; i < count; ++i) {
        Moving& m = moving[i];
        StayOnArea(m, from[i]);
        NavAgent& a = *m.walker->agent;
        Transform& t = a.GetTransform();
        const Vec2 g = grid_.ToGrid(m.position);
        m.position.y = grid_.ToWorld(g).y;
        // An agent standing still leaves its transform alone, and all that hangs from it
        // keeps what it worked out from its pose (under a parent, the way back through the
        // parent's inverse could move it by a rounding, so it is always set).
        if (t.Parent() || t.LocalPosition() != m.position) t.SetPosition(m.position);
        Vec3 moved = (m.position - from[i]) / dt;
        moved.y = 0;
        a.velocity = moved;
        const Vec3 heading = glm::length(m.velocity) > glm::length(moved) ? m.velocity : moved;
        if (glm::length(heading) > 0.1f) {
            const float target = glm::degrees(std::atan2(heading.x, heading.z));
            const float yaw = TurnTowards(t.EulerAngles().y, target, a.angularSpeed * dt);
            t.SetRotation(glm::angleAxis(glm::radians(yaw), Vec3{0, 1, 0}));
        }
        if (m.blocked && m.walker->hasPath && time_ >= m.walker->retryAt) {
            m.walker->wantsPath = true;
            m.walker->retryAt = time_ + kRetry;
        }
    }
}

void NavigationSystem::FindNeighbours(const std::vector<Moving>& moving) {
    float widest = 0;
    spots_.clear();
    for (const Moving& m : moving) {
        widest = std::max(widest, m.radius);
        spots_.push_back(m.position);
    }
    crowd_.Build(spots_);
    neighbourStart_.assign(moving.size() + 1, 0);
    neighbours_.clear();
    struct Near {
        float d2;
        uint32_t j;
        bool operator<(const Near& o) const { return d2 < o.d2 || (d2 == o.d2 && j < o.j); }
    };
    for (uint32_t i = 0; i < moving.size(); ++i) {
        // Only the nearest few count: in a packed crowd the rest are behind them anyway.
        // They are kept nearest first (ties by order), so runs repeat.
        Near nearest[kMostNeighbours];
        int count = 0;
        const Moving& m = moving[i];
        const float range = m.radius + widest + kLookAhead;
        crowd_.Around(
            m.position,
            [&](uint32_t j) {
                if (j == i) return;
                const Vec3 d = moving[j].position - m.position;
                const float reach = range + moving[j].radius;
                if (std::abs(d.x) > reach || std::abs(d.z) > reach || std::abs(d.y) > 2 + widest + kLookAhead)
                    return;
                const Near n{d.x * d.x + d.z * d.z, j};
                if (count == kMostNeighbours && !(n < nearest[count - 1])) return;
                int k = count < kMostNeighbours ? count++ : count - 1;
                for (; k > 0 && n < nearest[k - 1]; --k)
                    nearest[k] = nearest[k - 1];
                nearest[k] = n;
            },
            [&](float reach) {
                return reach > range + widest ||
                       (count == kMostNeighbours && nearest[count - 1].d2 < reach * reach);
            });
        for (int k = 0; k < count; ++k)
            neighbours_.push_back(nearest[k].j);
        neighbourStart_[i + 1] = static_cast<uint32_t>(neighbours_.size());
    }
}

bool NavigationSystem::Neighbours(uint32_t i, uint32_t j) const {
    for (uint32_t k = neighbourStart_[i]; k < neighbourStart_[i + 1]; ++k)
        if (neighbours_[k] == j) return true;
    return false;
}

// Picks the wished velocity from the path, bends it round neighbours, then limits how far this
// step may change the current one. The position is left alone.
void NavigationSystem::Steer(std::vector<Moving>& moving, size_t index, float dt) {
    Moving& m = moving[index];
    Walker& w = *m.walker;
    NavAgent& a = *w.agent;
    Vec3 desired{0, 0, 0};
    float remaining = 0;
    if (w.hasPath) {
        const size_t last = w.corners.size() - 1;
        // A corner counts as passed within one and a half steps of travel, so a fast agent doesn't
        // overshoot and turn back. At 3.5 m/s and 0.02 s that is 0.105, so the 0.15 minimum
        // applies.
        const float reach = std::max(0.15f, a.speed * dt * 1.5f);
        while (w.next < last && FlatDistance(m.position, w.corners[w.next]) < reach)
            ++w.next;
        remaining = FlatDistance(m.position, w.corners[w.next]);
        for (size_t i = w.next + 1; i <= last; ++i)
            remaining += FlatDistance(w.corners[i - 1], w.corners[i]);
        // Arriving and leaving use different distances, which stops an agent from twitching when
        // nudged: with stoppingDistance 0 and radius 0.5 it arrives at 0.05 and walks again only
        // beyond 0.5.
        if (remaining <= std::max(a.stoppingDistance, kArrived))
            w.arrived = true;
        else if (w.arrived && remaining > a.stoppingDistance + a.radius)
            w.arrived = false; // pushed well away: walk back
        if (!w.arrived && !a.isStopped) {
            Vec3 to = w.corners[w.next] - m.position;
            to.y = 0;
            const float len = glm::length(to);
            if (len > 1e-5f) {
                // The highest speed from which it can still stop in the distance left, v =
                // sqrt(2as): with acceleration 8 and 0.25 m to go, sqrt(4) = 2 m/s.
                const float braking =
                    std::sqrt(2 * a.acceleration * std::max(remaining - a.stoppingDistance, 0.0f));
                desired = to / len * std::min(a.speed, braking);
            }
        }
    }
    // Keep right of whoever stands or comes the other way ahead, so files walking head-on
    // pass each other instead of pushing.
    const float want = glm::length(desired);
    if (want > 1e-3f) {
        const Vec3 ahead = desired / want, right{ahead.z, 0, -ahead.x};
        Vec3 steer{0, 0, 0};
        for (uint32_t k = neighbourStart_[index]; k < neighbourStart_[index + 1]; ++k) {
            const Moving& o = moving[neighbours_[k]];
            Vec3 rel = o.position - m.position;
            rel.y = 0;
            const float forward = glm::dot(rel, ahead);
            if (forward <= 0 || forward > kLookAhead) continue;
            const float side = glm::dot(rel, right), room = m.radius + o.radius + 2 * kKeepApart;
            if (std::abs(side) >= room) continue;
            if (glm::dot(o.velocity, ahead) > want * 0.5f) continue; // going our way: follow
            const float weight = (1 - forward / kLookAhead) * (1 - std::abs(side) / room);
            // Someone clearly on the right sends it left; dead ahead or on the left sends it
            // right, so two meeting head-on both keep right.
            steer += right * (side > 0.02f ? -weight : weight);
        }
        // Only the direction bends, the speed stays: a steer of 0.5 gives 0.75 sideways per 1
        // ahead, about 37 degrees.
        if (glm::dot(steer, steer) > 0) desired = glm::normalize(ahead + steer * 1.5f) * want;
    }
    a.remainingDistance = remaining;
    Vec3 change = desired - m.velocity;
    change.y = 0;
    const float most = a.acceleration * dt, len = glm::length(change);
    if (len > most) change *= most / len;
    m.velocity += change;
    m.velocity.y = 0;
}

void NavigationSystem::Separate(std::vector<Moving>& moving) {
    // Each pair once, whichever of the two counts the other among its nearest.
    pairs_.clear();
    for (uint32_t i = 0; i < moving.size(); ++i)
        for (uint32_t k = neighbourStart_[i]; k < neighbourStart_[i + 1]; ++k) {
            const uint32_t j = neighbours_[k];
            if (j > i || !Neighbours(j, i)) pairs_.push_back({i, j});
        }
    // Push overlapping agents apart, half each; a few rounds settle small crowds.
    for (int round = 0; round < 3; ++round)
        for (const auto& [i, j] : pairs_) {
            Moving& p = moving[i];
            Moving& q = moving[j];
            Vec3 d = p.position - q.position;
            d.y = 0;
            const float want = p.radius + q.radius + kKeepApart;
            float dist2 = glm::dot(d, d);
            if (dist2 >= want * want) continue;
            float dist = std::sqrt(dist2);
            if (dist < 1e-5f) {
                // Exactly on top of each other: part them along a fixed direction.
                d = Vec3(std::cos(static_cast<float>(i)), 0, std::sin(static_cast<float>(i)));
                dist = 0;
            } else {
                d /= dist;
            }
            const Vec3 push = d * ((want - dist) * 0.5f);
            p.position += push;
            q.position -= push;
        }
}

// Corrects a step that ended off the layer's area, trying the mildest remedy first: slide, stay
// put, step to a near open point, and, failing that, return to from even though it isn't on the
// area.
void NavigationSystem::StayOnArea(Moving& m, Vec3 from) {
    const NavLayer& layer = *m.layer;
    if (layer.OkAt(grid_, grid_.ToGrid(m.position))) return;
    // Slide along the edge: keep whichever axis of the move is allowed.
    const Vec3 alongX{m.position.x, m.position.y, from.z}, alongZ{from.x, m.position.y, m.position.z};
    const bool xOk = layer.OkAt(grid_, grid_.ToGrid(alongX)), zOk = layer.OkAt(grid_, grid_.ToGrid(alongZ));
    if (xOk && (!zOk || std::abs(m.position.x - from.x) >= std::abs(m.position.z - from.z))) {
        m.position = alongX;
    } else if (zOk) {
        m.position = alongZ;
    } else if (layer.OkAt(grid_, grid_.ToGrid(from))) {
        m.position = from;
        m.blocked = true;
    } else if (const auto back = search_.Nearest(grid_, layer, grid_.ToGrid(from), 4)) {
        // Pushed or put off the area: step back onto it.
        m.position = grid_.ToWorld(*back);
    } else {
        m.position = from;
    }
}
} // namespace isle
