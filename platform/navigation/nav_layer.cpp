#include "platform/navigation/nav_layer.h"

#include <algorithm>
#include <cmath>

namespace isle {

NavLayer::NavLayer(int cells) : cells_(std::clamp(cells, 0, NavGrid::kMaxClearance - 1)) {
    // The cell centre at least `cells` cells plus half a cell from any blocked centre.
    threshold_ = static_cast<uint16_t>(cells_ * cells_ + cells_ + 1);
    // A cell whose centre is D from the nearest blocked centre has only fine cells within
    // D - sqrt(threshold - 1) of its centre, and a point in it lies at most half a diagonal
    // from that centre: from any such point a straight line may leap that much less.
    const float own = std::sqrt(static_cast<float>(threshold_ - 1));
    for (size_t c2 = 0; c2 < room_.size(); ++c2) {
        const float leap = std::sqrt(static_cast<float>(c2)) - own - 0.7072f - 1e-3f;
        room_[c2] = c2 < threshold_
                        ? 0
                        : static_cast<uint8_t>(1 + std::clamp(std::floor(leap * kLeapSteps), 0.0f, 250.0f));
    }
}

void NavLayer::Rebuild(const NavGrid& grid) {
    ok_.assign(static_cast<size_t>(grid.Width()) * grid.Depth(), 0);
    regions_.Reset(grid.Width(), grid.Depth());
    Update(grid, grid.All());
}

void NavLayer::Update(const NavGrid& grid, CellRect r) {
    r = r.Grown(NavGrid::kMaxClearance).Clipped(grid.Width(), grid.Depth());
    if (r.Empty()) return;
    for (int z = r.z0; z < r.z1; ++z)
        for (int x = r.x0; x < r.x1; ++x) {
            const size_t i = grid.Index(x, z);
            ok_[i] = room_[grid.Clearance2(i)];
        }
    regions_.Update(ok_, r);
}

bool NavLayer::OkAt(const NavGrid& grid, Vec2 g) const {
    const int x = static_cast<int>(std::floor(g.x)), z = static_cast<int>(std::floor(g.y));
    return grid.Inside(x, z) && ok_[grid.Index(x, z)];
}

Vec2 NavLayer::Walk(const NavGrid& grid, Vec2 a, Vec2 b) const {
    // Visits every cell the segment passes through, but leaps over those a roomy cell
    // vouches for. Steps are chosen without branches: which way the line leaves a cell
    // is a coin toss to the processor.
    int x = static_cast<int>(std::floor(a.x)), z = static_cast<int>(std::floor(a.y));
    const int ex = static_cast<int>(std::floor(b.x)), ez = static_cast<int>(std::floor(b.y));
    if (!grid.Inside(x, z) || !ok_[grid.Index(x, z)]) return a;
    const int W = grid.Width();
    const Vec2 d = b - a;
    const float length = glm::length(d);
    const float perStep = length > 0 ? 1.0f / (length * kLeapSteps) : 0; // of t, per leap step
    const int sx = d.x > 0 ? 1 : -1, sz = d.y > 0 ? 1 : -1;
    const float tdx = d.x != 0 ? std::abs(1.0f / d.x) : INFINITY;
    const float tdz = d.y != 0 ? std::abs(1.0f / d.y) : INFINITY;
    float tx = 0, tz = 0;
    // The t of the next x and z cell borders, from a point at t0.
    const auto aim = [&](Vec2 p, float t0) {
        tx = d.x != 0 ? t0 + (sx > 0 ? (x + 1 - p.x) : (p.x - x)) * tdx : INFINITY;
        tz = d.y != 0 ? t0 + (sz > 0 ? (z + 1 - p.y) : (p.y - z)) * tdz : INFINITY;
    };
    aim(a, 0);
    float t = 0;
    const int end = ez * W + ex;
    int cell = z * W + x;
    uint8_t room = ok_[cell];
    for (int guard = 0; cell != end && guard < 1 << 20; ++guard) {
        if (room > kLeapFrom) {
            t += static_cast<float>(room - 1) * perStep;
            if (t >= 1) return b;
            const Vec2 p = a + d * t;
            x = static_cast<int>(std::floor(p.x));
            z = static_cast<int>(std::floor(p.y));
            aim(p, t);
            cell = z * W + x;
            room = ok_[cell];
            continue;
        }
        const bool alongX = tx < tz;
        t = alongX ? tx : tz;
        x += alongX ? sx : 0;
        z += alongX ? 0 : sz;
        cell += alongX ? sx : sz * W;
        tx += alongX ? tdx : 0;
        tz += alongX ? 0 : tdz;
        if (t > 1) break;
        if (!grid.Inside(x, z)) return a + d * std::max(t - 1e-3f, 0.0f);
        room = ok_[cell];
        if (!room) return a + d * std::max(t - 1e-3f, 0.0f);
    }
    return b;
}

bool NavLayer::Line(const NavGrid& grid, Vec2 a, Vec2 b) const {
    return OkAt(grid, a) && Walk(grid, a, b) == b;
}

} // namespace isle
