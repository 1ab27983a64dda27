#include "platform/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>

namespace isle {
namespace {
constexpr double kFar = 1e12;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher).
void DistanceLine(const double* f, int n, double* d, int* v, double* z) {
    int k = 0;
    v[0] = 0;
    z[0] = -INFINITY;
    z[1] = INFINITY;
    const auto cross = [&](int q, int p) {
        return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = INFINITY;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}
} // namespace

CellRect CellRect::Clipped(int width, int depth) const {
    return {std::max(x0, 0), std::max(z0, 0), std::min(x1, width), std::min(z1, depth)};
}

CellRect CellRect::Union(const CellRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(z0, o.z0), std::max(x1, o.x1), std::max(z1, o.z1)};
}

bool Footprint::Covers(float x, float z) const {
    const Vec3 p(worldToLocal * Vec4(x, centerY, z, 1));
    return std::abs(p.x - center.x) <= half.x && std::abs(p.z - center.z) <= half.z;
}

Footprint MakeFootprint(const Mat4& localToWorld, Vec3 center, Vec3 size) {
    Footprint f;
    f.worldToLocal = glm::inverse(localToWorld);
    f.center = center;
    f.half = glm::abs(size) * 0.5f;
    f.centerY = Vec3(localToWorld * Vec4(center, 1)).y;
    f.top = -INFINITY;
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = center + f.half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 w(localToWorld * Vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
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
    height_.assign(n, 0);
    clearance2_.assign(n, 0);
}

Vec3 NavGrid::ToWorld(Vec2 g) const {
    const int x = std::clamp(static_cast<int>(std::floor(g.x)), 0, std::max(width_ - 1, 0));
    const int z = std::clamp(static_cast<int>(std::floor(g.y)), 0, std::max(depth_ - 1, 0));
    const float y = width_ > 0 ? height_[Index(x, z)] : 0;
    return {origin_.x + g.x * cellSize, y, origin_.y + g.y * cellSize};
}

CellRect NavGrid::RectOf(const Aabb& b) const {
    const auto lo = [&](float v, float o) { return static_cast<int>(std::floor((v - o) / cellSize - 0.5f)); };
    const auto hi = [&](float v, float o) {
        return static_cast<int>(std::floor((v - o) / cellSize - 0.5f)) + 2;
    };
    return CellRect{lo(b.min.x, origin_.x), lo(b.min.z, origin_.y), hi(b.max.x, origin_.x),
                    hi(b.max.z, origin_.y)}
        .Clipped(width_, depth_);
}

void NavGrid::Rasterize(CellRect r, const std::vector<const Footprint*>& surfaces,
                        const std::vector<const Footprint*>& obstacles) {
    r = r.Clipped(width_, depth_);
    for (int z = r.z0; z < r.z1; ++z) {
        const float wz = origin_.y + (z + 0.5f) * cellSize;
        for (int x = r.x0; x < r.x1; ++x) {
            const float wx = origin_.x + (x + 0.5f) * cellSize;
            float top = -INFINITY;
            for (const Footprint* s : surfaces)
                if (s->top > top && wx >= s->bounds.min.x && wx <= s->bounds.max.x && wz >= s->bounds.min.z &&
                    wz <= s->bounds.max.z && s->Covers(wx, wz))
                    top = s->top;
            bool open = top > -INFINITY;
            for (size_t i = 0; open && i < obstacles.size(); ++i) {
                const Footprint* o = obstacles[i];
                if (wx >= o->bounds.min.x && wx <= o->bounds.max.x && wz >= o->bounds.min.z &&
                    wz <= o->bounds.max.z && o->Covers(wx, wz))
                    open = false;
            }
            const size_t i = Index(x, z);
            walkable_[i] = open;
            height_[i] = top > -INFINITY ? top : 0;
        }
    }
}

void NavGrid::UpdateClearance(CellRect r) {
    const int K = kMaxClearance;
    const CellRect out = r.Grown(K).Clipped(width_, depth_);
    if (out.Empty()) return;
    // Cells up to K beyond the output decide it; outside the grid everything is blocked.
    const CellRect in = out.Grown(K);
    const int w = in.x1 - in.x0, d = in.z1 - in.z0;
    const int n = std::max(w, d);
    rows_.resize(static_cast<size_t>(w) * d);
    line_.resize(n);
    out_.resize(n);
    z_.resize(n + 1);
    v_.resize(n);
    for (int z = 0; z < d; ++z) {
        const int gz = in.z0 + z;
        for (int x = 0; x < w; ++x) {
            const int gx = in.x0 + x;
            line_[x] = Inside(gx, gz) && walkable_[Index(gx, gz)] ? kFar : 0;
        }
        DistanceLine(line_.data(), w, rows_.data() + static_cast<size_t>(z) * w, v_.data(), z_.data());
    }
    const double cap = (K + 1) * (K + 1);
    for (int gx = out.x0; gx < out.x1; ++gx) {
        const int x = gx - in.x0;
        for (int z = 0; z < d; ++z)
            line_[z] = std::min(rows_[static_cast<size_t>(z) * w + x], kFar);
        DistanceLine(line_.data(), d, out_.data(), v_.data(), z_.data());
        for (int gz = out.z0; gz < out.z1; ++gz)
            clearance2_[Index(gx, gz)] = static_cast<uint16_t>(std::min(out_[gz - in.z0], cap));
    }
}
} // namespace isle
