#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/support/decimal.h"
#include "platform/support/log.h"

namespace isle {
namespace {
// Room kept around the surfaces when the grid is laid out, so small moves stay inside it.
constexpr float kGridMargin = 4;
// The grid grows with the surfaces up to this many cells (about 720 m square at a quarter
// metre); past that, what does not fit is left out, and the log says so.
constexpr int64_t kMostCells = int64_t{1} << 23;

// Poses that put a box over the same ground: only the height differs. A raft bobbing on the
// swell moves like this; its cells then just stand at its new top.
bool SameGround(const Mat4& a, const Mat4& b) {
    // Compared exactly: the slightest turn, scaling or sideways move counts as new ground and
    // sends the box through the full redo in Refresh.
    for (int c = 0; c < 3; ++c)
        if (a[c] != b[c]) return false;
    return a[3].x == b[3].x && a[3].z == b[3].z && a[3].w == b[3].w;
}

// The box's turn or size changed, not only where it stands.
bool Turned(const Mat4& a, const Mat4& b) {
    return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
}

bool OverlapFlat(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}
} // namespace

void NavSurface::OnCreated() {
    GetEngine().Navigation().Add(this);
}
void NavObstacle::OnCreated() {
    GetEngine().Navigation().Add(this);
}
void NavAgent::OnCreated() {
    GetEngine().Navigation().Add(this);
}

void NavigationSystem::Add(NavSurface* s) {
    uint32_t id = 0;
    if (freeSurfaceIds_.empty()) {
        id = ++lastSurfaceId_;
    } else {
        id = freeSurfaceIds_.back();
        freeSurfaceIds_.pop_back();
    }
    boxes_.push_back({s, &s->Object(), s->Object().Handle().index, s->Object().Serial(), true, id});
}
void NavigationSystem::Add(NavObstacle* o) {
    boxes_.push_back({o, &o->Object(), o->Object().Handle().index, o->Object().Serial(), false, 0});
}
void NavigationSystem::Add(NavAgent* a) {
    const SceneObject& o = a->Object();
    if (!walkers_.empty() && walkers_.back().order > a->CreationOrder()) walkersSorted_ = false;
    walkers_.push_back({a, o.Handle().index, o.Serial(), a->CreationOrder(), o.Handle().generation});
}

NavLayer& NavigationSystem::LayerFor(float radius) {
    // The radius is rounded to whole cells, so agents of nearly equal width share a layer: with
    // quarter-metre cells, 0.5 gives layer 2 and 0.3 (1.2 cells) gives layer 1. Negative radii
    // count as 0, and very wide agents use the last layer.
    const int cells = std::clamp(static_cast<int>(std::lround(std::max(radius, 0.0f) / grid_.cellSize)), 0,
                                 NavGrid::kMaxClearance - 1);
    if (layers_.size() <= static_cast<size_t>(cells)) layers_.resize(cells + 1);
    // Layers are held by pointer, so a reference handed out earlier stays good when layers_ grows.
    if (!layers_[cells]) {
        layers_[cells] = std::make_unique<NavLayer>(cells);
        layers_[cells]->Rebuild(grid_);
    }
    return *layers_[cells];
}

void NavigationSystem::RebuildAll() {
    Aabb area{Vec3(INFINITY), Vec3(-INFINITY)};
    for (const Box& b : boxes_)
        if (b.counted && b.surface) area = area.Union(b.footprint.bounds);
    if (area.min.x > area.max.x) {
        grid_.Reset({0, 0}, 0, 0);
    } else {
        area = area.Expanded(kGridMargin);
        int w = static_cast<int>(std::ceil((area.max.x - area.min.x) / grid_.cellSize));
        int d = static_cast<int>(std::ceil((area.max.z - area.min.z) / grid_.cellSize));
        if (static_cast<int64_t>(w) * d > kMostCells) {
            const double keep = std::sqrt(static_cast<double>(kMostCells) / (static_cast<double>(w) * d));
            const int keptW = std::max(1, static_cast<int>(w * keep)),
                      keptD = std::max(1, static_cast<int>(d * keep));
            if (w != cutFrom_[0] || d != cutFrom_[1]) {
                std::string line = "navigation: the walkable area is ";
                AppendFixed(line, area.max.x - area.min.x, 0);
                line += " x ";
                AppendFixed(line, area.max.z - area.min.z, 0);
                line += " m, more than the grid holds; only ";
                AppendFixed(line, keptW * grid_.cellSize, 0);
                line += " x ";
                AppendFixed(line, keptD * grid_.cellSize, 0);
                line += " m of it from its -x -z corner can be walked";
                Log(line);
            }
            cutFrom_[0] = w;
            cutFrom_[1] = d;
            w = keptW;
            d = keptD;
        }
        grid_.Reset({area.min.x, area.min.z}, w, d);
    }
    std::vector<const Footprint*> surfaces, obstacles;
    for (const Box& b : boxes_)
        if (b.counted) (b.surface ? surfaces : obstacles).push_back(&b.footprint);
    grid_.Rasterize(grid_.All(), surfaces, obstacles);
    grid_.UpdateClearance(grid_.All());
    for (auto& layer : layers_)
        if (layer) layer->Rebuild(grid_);
    cellsRecomputed_ += static_cast<uint64_t>(grid_.Width()) * grid_.Depth();
    changed_.push_back(grid_.All());
    built_ = true;
}

Aabb NavigationSystem::CellArea(const CellRect& r) const {
    const Vec2 o = grid_.Origin();
    const float cs = grid_.cellSize;
    // No limit in height, so an overlap test against it is decided by x and z alone.
    return {{o.x + r.x0 * cs, -INFINITY, o.y + r.z0 * cs}, {o.x + r.x1 * cs, INFINITY, o.y + r.z1 * cs}};
}

void NavigationSystem::ApplyChange(const Aabb& where) {
    const CellRect r = grid_.RectOf(where);
    if (r.Empty()) return;
    // Boxes are gathered for whole cells, which can reach past `where`; a box that covers just the
    // rest of such a cell would otherwise be missing when the cell is filled anew.
    const Aabb cells = CellArea(r);
    std::vector<const Footprint*> surfaces, obstacles;
    for (const Box& b : boxes_)
        if (b.counted && b.footprint.bounds.Overlaps(cells))
            (b.surface ? surfaces : obstacles).push_back(&b.footprint);
    // Only where cells were opened or closed is anything more to redo; a raft sailing a few
    // centimetres mostly opens or closes none.
    const CellRect changed = grid_.Rasterize(r, surfaces, obstacles);
    if (changed.Empty()) return;
    grid_.UpdateClearance(changed);
    for (auto& layer : layers_)
        if (layer) layer->Update(grid_, changed);
    cellsRecomputed_ += static_cast<uint64_t>(changed.x1 - changed.x0) * (changed.z1 - changed.z0);
    changed_.push_back(changed);
}

void NavigationSystem::Refresh() {
    std::vector<Aabb> dirty;
    bool outside = false;
    const Vec2 o = grid_.Origin();
    const Aabb gridArea{
        {o.x, -INFINITY, o.y},
        {o.x + grid_.Width() * grid_.cellSize, INFINITY, o.y + grid_.Depth() * grid_.cellSize}};
    // Every box listed was alive at the last refresh: only a destruction since can change it.
    const bool noneDestroyed = purgedAt_ == scene_.DestroyedCount();
    for (Box& b : boxes_) {
        const bool alive = noneDestroyed || scene_.IsAlive(b.slot, b.serial);
        // IsActiveAndEnabled, on the object kept beside the box: the two reads need not wait
        // for each other.
        const bool now = alive && b.component->enabled && b.object->ActiveInHierarchy();
        Vec3 center{0}, size{0};
        if (now) {
            if (b.surface) {
                const auto* s = static_cast<const NavSurface*>(b.component);
                center = s->center;
                size = s->size;
            } else {
                const auto* s = static_cast<const NavObstacle*>(b.component);
                center = s->center;
                size = s->size;
            }
        }
        const bool same = now == b.counted && (!now || (center == b.center && size == b.size));
        // Still where it was counted, and its transform has not changed since: nothing to do.
        if (same && now && b.quiet && b.object->transform.Changes() == b.quietChanges) continue;
        b.quiet = false;
        Mat4 pose{1};
        if (now) pose = b.object->transform.LocalToWorld();
        if (same && (!now || pose == b.pose)) {
            b.settling = false;
            if (now) {
                b.quiet = true;
                b.quietChanges = b.object->transform.Changes();
            }
            continue;
        }
        // A piece of ground turning or growing into place (an island cell rising) counts
        // where it comes to rest, once it has held still for a step: redoing its cells
        // every step on the way is work nobody walks on.
        if (same && b.surface && Turned(pose, b.pose) && (!b.settling || pose != b.settlingPose)) {
            b.settling = true;
            b.settlingPose = pose;
            continue;
        }
        b.settling = false;
        if (same && SameGround(pose, b.pose)) {
            // Risen or sunk in place: nothing to redo but which of overlapping tops is higher.
            const float was = b.footprint.top;
            b.pose = pose;
            b.footprint = MakeFootprint(pose, center, size);
            b.footprint.surface = b.surfaceId;
            if (b.surface) lifted_.push_back({static_cast<size_t>(&b - boxes_.data()), was});
            continue;
        }
        if (b.counted) dirty.push_back(b.footprint.bounds);
        b.counted = now;
        if (!now) continue;
        b.pose = pose;
        b.center = center;
        b.size = size;
        b.footprint = MakeFootprint(pose, center, size);
        b.footprint.surface = b.surfaceId;
        grid_.SetSurfaceTop(b.surfaceId, b.footprint.top);
        dirty.push_back(b.footprint.bounds);
        const Aabb& f = b.footprint.bounds;
        if (b.surface && (f.min.x < gridArea.min.x || f.min.z < gridArea.min.z || f.max.x > gridArea.max.x ||
                          f.max.z > gridArea.max.z))
            outside = true;
    }
    Lift();
    // A box leaves the list once its object is gone, which only a destruction brings about.
    if (purgedAt_ != scene_.DestroyedCount()) {
        purgedAt_ = scene_.DestroyedCount();
        std::erase_if(boxes_, [&](const Box& b) {
            if (b.counted || scene_.IsAlive(b.slot, b.serial)) return false;
            if (b.surface) freeSurfaceIds_.push_back(b.surfaceId);
            return true;
        });
    }
    if (dirty.empty()) return;
    if (!built_ || outside) {
        RebuildAll();
        return;
    }
    // A box that moved a little has its old and new place redone at once.
    for (size_t i = 0; i < dirty.size(); ++i)
        for (size_t j = i + 1; j < dirty.size(); ++j)
            if (OverlapFlat(dirty[i], dirty[j])) {
                dirty[i] = dirty[i].Union(dirty[j]);
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(j));
                j = i; // look over the rest again with the grown one
            }
    for (const Aabb& d : dirty)
        ApplyChange(d);
}

// Updates the grid for surfaces that only changed height. The new top is stored once per surface
// id; cells are looked at again just where the ranking of two overlapping surfaces may have
// changed.
void NavigationSystem::Lift() {
    for (const auto& [k, was] : lifted_) {
        const Box& b = boxes_[k];
        const float top = b.footprint.top;
        grid_.SetSurfaceTop(b.surfaceId, top);
        // Where it rose past or sank below another surface's top, the higher one changed.
        const Aabb& f = b.footprint.bounds;
        Aabb both{Vec3(INFINITY), Vec3(-INFINITY)};
        for (const Box& o : boxes_) {
            if (!o.surface || !o.counted || &o == &b || !OverlapFlat(o.footprint.bounds, f)) continue;
            const float other = o.footprint.top;
            // With the other top at 1.1, a rise from 1.0 to 1.2 passes it and counts; with the
            // other at 0.5 the order stays and the pair is skipped. Equal tops, before or after,
            // count as a change.
            if ((was > other && top > other) || (was < other && top < other)) continue;
            const Aabb& g = o.footprint.bounds;
            both = both.Union({glm::max(g.min, f.min), glm::min(g.max, f.max)});
        }
        if (both.min.x > both.max.x) continue;
        const CellRect r = grid_.RectOf(both);
        const Aabb cells = CellArea(r);
        // A third surface may be higher than the two that crossed, so those lying over the cells
        // are all offered.
        liftedOver_.clear();
        for (const Box& o : boxes_)
            if (o.surface && o.counted && OverlapFlat(o.footprint.bounds, cells))
                liftedOver_.push_back(&o.footprint);
        grid_.RasterizeTops(r, liftedOver_);
    }
    lifted_.clear();
}

NavPath NavigationSystem::FindPath(Vec3 from, Vec3 to, float agentRadius) {
    NavPath path;
    if (grid_.Width() == 0) return path;
    std::vector<Vec2> points;
    path.complete = search_.Find(grid_, LayerFor(agentRadius), grid_.ToGrid(from), grid_.ToGrid(to), points);
    for (Vec2 p : points)
        path.corners.push_back(grid_.ToWorld(p));
    return path;
}

std::optional<Vec3> NavigationSystem::NearestWalkable(Vec3 point, float maxDistance, float agentRadius) {
    if (grid_.Width() == 0) return std::nullopt;
    // Rounded up to whole cells: at a quarter metre, 2 m is 8 cells and 0.3 m is 2. A negative
    // distance becomes 0 cells.
    const int cells = static_cast<int>(std::ceil(std::max(maxDistance, 0.0f) / grid_.cellSize));
    const auto g = search_.Nearest(grid_, LayerFor(agentRadius), grid_.ToGrid(point), cells);
    if (!g) return std::nullopt;
    return grid_.ToWorld(*g);
}

bool NavigationSystem::LineWalkable(Vec3 from, Vec3 to, float agentRadius) {
    if (grid_.Width() == 0) return false;
    return LayerFor(agentRadius).Line(grid_, grid_.ToGrid(from), grid_.ToGrid(to));
}

bool NavigationSystem::Walkable(Vec3 point, float agentRadius) {
    if (grid_.Width() == 0) return false;
    return LayerFor(agentRadius).OkAt(grid_, grid_.ToGrid(point));
}

void NavigationSystem::PhysicsStep(Engine&, float dt) {
    time_ += dt;
    changed_.clear();
    Refresh();
    MoveAgents(dt);
}
} // namespace isle
