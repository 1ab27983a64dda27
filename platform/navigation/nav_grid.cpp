/*
 * Turns boxes standing in the world into a flat map of square cells, then measures how much room
 * each cell has. MakeFootprint prepares a box for point tests, Rasterize tests cell centres
 * against those boxes, and UpdateClearance derives squared distances from the resulting walkable
 * flags. Clearance goes stale whenever Rasterize changes a flag, so the rectangle it returns is
 * what UpdateClearance needs next. The row and distance buffers are members reused between calls,
 * so one grid cannot be updated from two threads at once.
 */
#include "platform/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>

namespace isle {

// A rectangle wholly outside comes out inverted, not zeroed: x from 5 to 8 clipped to width 4
// gives x0 = 5, x1 = 4, which Empty() reports and loops skip.
CellRect CellRect::Clipped(int width, int depth) const {
    return {std::max(x0, 0), std::max(z0, 0), std::min(x1, width), std::min(z1, depth)};
}

// Empty rectangles are passed over because their coordinates mean nothing: a default one would
// stretch the result to cell (0, 0).
CellRect CellRect::Union(const CellRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(z0, o.z0), std::max(x1, o.x1), std::max(z1, o.z1)};
}

// The point is taken at the height of the box centre before going to local space, and local y is
// not tested. Edges count as covered.
bool Footprint::Covers(float x, float z) const {
    const Vec3 p(worldToLocal * Vec4(x, centerY, z, 1));
    return std::abs(p.x - center.x) <= half.x && std::abs(p.z - center.z) <= half.z;
}

// The centre and size are in local space, and the matrix must be invertible.
Footprint MakeFootprint(const Mat4& localToWorld, Vec3 center, Vec3 size) {
    Footprint f;
    f.worldToLocal = glm::inverse(localToWorld);
    f.center = center;
    // A negative size would give a negative half extent, and Covers would then refuse every point.
    f.half = glm::abs(size) * 0.5f;
    f.centerY = Vec3(localToWorld * Vec4(center, 1)).y;
    f.top = -INFINITY;
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 is the corner at +x, -y, +z.
        const Vec3 corner = center + f.half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 w(localToWorld * Vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // The middle of the upper face, so on a tilted box this is lower than the highest corner in
    // bounds.
    f.top = Vec3(localToWorld * Vec4(center + Vec3(0, f.half.y, 0), 1)).y;
    f.bounds = {lo, hi};
    return f;
}

void NavGrid::Reset(Vec2 origin, int width, int depth) {
    origin_ = origin;
    width_ = std::max(width, 0);
    depth_ = std::max(depth, 0);
    const size_t n = static_cast<size_t>(width_) * depth_;
    walkable_.assign(n, 0);
    top_.assign(n, 0);
    clearance2_.assign(n, 0);
}

// Only the height lookup is clamped: a point off the grid keeps its own x and z and takes the
// height of the nearest edge cell.
Vec3 NavGrid::ToWorld(Vec2 g) const {
    const int x = std::clamp(static_cast<int>(std::floor(g.x)), 0, std::max(width_ - 1, 0));
    const int z = std::clamp(static_cast<int>(std::floor(g.y)), 0, std::max(depth_ - 1, 0));
    const float y = width_ > 0 ? Height(Index(x, z)) : 0;
    return {origin_.x + g.x * cellSize, y, origin_.y + g.y * cellSize};
}

// Centres lie at half cells, hence the 0.5. With origin 0 and cells of 0.25, a span from 1.0 to
// 2.0 gives [3, 9): centres 0.875 to 2.125, one spare cell at each end.
CellRect NavGrid::RectOf(const Aabb& b) const {
    const auto lo = [&](float v, float o) { return static_cast<int>(std::floor((v - o) / cellSize - 0.5f)); };
    const auto hi = [&](float v, float o) {
        return static_cast<int>(std::floor((v - o) / cellSize - 0.5f)) + 2;
    };
    return CellRect{lo(b.min.x, origin_.x), lo(b.min.z, origin_.y), hi(b.max.x, origin_.x),
                    hi(b.max.z, origin_.y)}
        .Clipped(width_, depth_);
}

namespace {
// The highest surface covering the point, or null; of equal tops the one listed first.
const Footprint* TopAt(float wx, float wz, const std::vector<const Footprint*>& surfaces) {
    const Footprint* top = nullptr;
    // The height and bounds tests come first, so the matrix product in Covers is spent only on a
    // box that could still win.
    for (const Footprint* s : surfaces)
        if ((!top || s->top > top->top) && wx >= s->bounds.min.x && wx <= s->bounds.max.x &&
            wz >= s->bounds.min.z && wz <= s->bounds.max.z && s->Covers(wx, wz))
            top = s;
    return top;
}
} // namespace

void NavGrid::AcrossRow(float wz, const std::vector<const Footprint*>& all,
                        std::vector<const Footprint*>& row) {
    row.clear();
    for (const Footprint* f : all)
        if (wz >= f->bounds.min.z && wz <= f->bounds.max.z) row.push_back(f);
}

// Each cell is decided afresh from the two lists, so they must hold every footprint reaching into
// r, not just those that moved. Obstacles cut regardless of their height.
CellRect NavGrid::Rasterize(CellRect r, const std::vector<const Footprint*>& surfaces,
                            const std::vector<const Footprint*>& obstacles) {
    r = r.Clipped(width_, depth_);
    // Starts inside out so the first changed cell sets all four sides: for r = {2, 3, 10, 12}, a
    // change at (4, 5) alone gives {4, 5, 5, 6}.
    CellRect changed{r.x1, r.z1, r.x0, r.z0};
    for (int z = r.z0; z < r.z1; ++z) {
        const float wz = origin_.y + (z + 0.5f) * cellSize;
        // Only what reaches across the row can cover one of its cells: the rest is left out
        // here rather than at every cell, in the same order, so the same one is found.
        AcrossRow(wz, surfaces, rowSurfaces_);
        AcrossRow(wz, obstacles, rowObstacles_);
        for (int x = r.x0; x < r.x1; ++x) {
            const float wx = origin_.x + (x + 0.5f) * cellSize;
            const Footprint* top = TopAt(wx, wz, rowSurfaces_);
            bool open = top != nullptr;
            for (size_t i = 0; open && i < rowObstacles_.size(); ++i) {
                const Footprint* o = rowObstacles_[i];
                if (wx >= o->bounds.min.x && wx <= o->bounds.max.x && wz >= o->bounds.min.z &&
                    wz <= o->bounds.max.z && o->Covers(wx, wz))
                    open = false;
            }
            const size_t i = Index(x, z);
            if ((walkable_[i] != 0) != open) {
                changed = {std::min(changed.x0, x), std::min(changed.z0, z), std::max(changed.x1, x + 1),
                           std::max(changed.z1, z + 1)};
                walkable_[i] = open;
            }
            // Stored even under an obstacle or when walkability stayed the same; a change of
            // surface alone is not reported, as clearance does not depend on it.
            top_[i] = top ? top->surface : 0;
        }
    }
    return changed.Empty() ? CellRect{} : changed;
}

void NavGrid::RasterizeTops(CellRect r, const std::vector<const Footprint*>& surfaces) {
    r = r.Clipped(width_, depth_);
    for (int z = r.z0; z < r.z1; ++z) {
        const float wz = origin_.y + (z + 0.5f) * cellSize;
        AcrossRow(wz, surfaces, rowSurfaces_);
        for (int x = r.x0; x < r.x1; ++x) {
            const Footprint* top = TopAt(origin_.x + (x + 0.5f) * cellSize, wz, rowSurfaces_);
            top_[Index(x, z)] = top ? top->surface : 0;
        }
    }
}

void NavGrid::SetSurfaceTop(uint32_t surface, float top) {
    // Entry 0 must stay at height 0 for cells with no surface.
    if (surface == 0) return;
    if (surfaceTop_.size() <= surface) surfaceTop_.resize(surface + 1, 0);
    surfaceTop_[surface] = top;
}

void NavGrid::UpdateClearance(CellRect r) {
    // Distances past K cells are all "far", so each cell needs only the blocked cells within
    // K of it: per row the nearest one either side, then per cell the best of the 2K + 1 rows
    // around it, a plain loop over a row at a time.
    const int K = kMaxClearance;
    // A changed cell can alter clearance up to K cells away, so the output is wider than r, and
    // the rows read reach K further still.
    const CellRect out = r.Grown(K).Clipped(width_, depth_);
    if (out.Empty()) return;
    const int w = out.x1 - out.x0, rowsAround = out.z1 - out.z0 + 2 * K;
    const uint16_t far = static_cast<uint16_t>(K + 1);
    rows_.resize(static_cast<size_t>(w) * rowsAround);
    best_.resize(w);
    line_.resize(w);
    for (int z = 0; z < rowsAround; ++z) {
        const int gz = out.z0 - K + z;
        int16_t* row = rows_.data() + static_cast<size_t>(z) * w;
        if (gz < 0 || gz >= depth_) {
            std::fill(row, row + w, 0); // outside the grid everything is blocked
            continue;
        }
        // Steps to the nearest blocked cell on the left, then the lesser with the right.
        const uint8_t* open = walkable_.data() + Index(0, gz);
        const int from = std::max(out.x0 - K, 0), to = std::min(out.x1 + K, width_);
        // Beyond the grid's edge counts as blocked, so the run starts at 0 there. Otherwise a
        // blocked cell before the first one read is at least K + 1 from any output cell, which is
        // already far.
        uint16_t d = out.x0 - K < 0 ? 0 : far;
        for (int gx = from; gx < out.x1; ++gx) {
            d = open[gx] ? std::min<uint16_t>(d + 1, far) : 0;
            if (gx >= out.x0) line_[gx - out.x0] = d;
        }
        d = out.x1 + K > width_ ? 0 : far;
        for (int gx = to - 1; gx >= out.x0; --gx) {
            d = open[gx] ? std::min<uint16_t>(d + 1, far) : 0;
            if (gx < out.x1) {
                const uint16_t n = std::min(d, line_[gx - out.x0]);
                row[gx - out.x0] = static_cast<int16_t>(n * n);
            }
        }
    }
    // Signed: the plain vector minimum of every x86 is for signed shorts.
    const int16_t cap = static_cast<int16_t>(far * far);
    // Adds the squared row offset to each row's squared distance: a blocked cell 4 columns and 3
    // rows away gives 16 + 9 = 25. With K = 16 the cap is 289, and anything below it is exact.
    for (int gz = out.z0; gz < out.z1; ++gz) {
        int16_t* best = best_.data();
        std::fill(best, best + w, cap);
        for (int dz = -K; dz <= K; ++dz) {
            const int16_t* row = rows_.data() + static_cast<size_t>(gz - out.z0 + K + dz) * w;
            const int16_t add = static_cast<int16_t>(dz * dz);
            for (int x = 0; x < w; ++x)
                best[x] = std::min<int16_t>(best[x], static_cast<int16_t>(row[x] + add));
        }
        std::copy(best, best + w, clearance2_.begin() + static_cast<std::ptrdiff_t>(Index(out.x0, gz)));
    }
}
} // namespace isle
