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
    bw_ = (grid.Width() + kBlock - 1) / kBlock;
    bd_ = (grid.Depth() + kBlock - 1) / kBlock;
    node_.assign(static_cast<size_t>(bw_) * bd_, -1);
    links_.assign(node_.size(), 0);
    part_.assign(node_.size(), -1);
    corners_.assign(node_.size(), {});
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
    UpdateBlocks(grid, r.x0 / kBlock, r.z0 / kBlock, (r.x1 - 1) / kBlock + 1, (r.z1 - 1) / kBlock + 1);
}

void NavLayer::UpdateBlocks(const NavGrid& grid, int bx0, int bz0, int bx1, int bz1) {
    for (int bz = bz0; bz < bz1; ++bz)
        for (int bx = bx0; bx < bx1; ++bx) {
            int best = -1;
            int bestRoom = -1, bestOff = 0;
            for (int z = bz * kBlock; z < std::min((bz + 1) * kBlock, grid.Depth()); ++z)
                for (int x = bx * kBlock; x < std::min((bx + 1) * kBlock, grid.Width()); ++x) {
                    const size_t i = grid.Index(x, z);
                    if (!ok_[i]) continue;
                    // Most room first; among equals the cell nearest the block's middle.
                    const int room = grid.Clearance2(i);
                    const int off = std::abs(2 * (x - bx * kBlock) - kBlock + 1) +
                                    std::abs(2 * (z - bz * kBlock) - kBlock + 1);
                    if (room > bestRoom || (room == bestRoom && off < bestOff)) {
                        best = static_cast<int>(i);
                        bestRoom = room;
                        bestOff = off;
                    }
                }
            node_[static_cast<size_t>(bz) * bw_ + bx] = best;
        }
    // Links and corners of the changed blocks and of their neighbours.
    for (int bz = std::max(bz0 - 1, 0); bz < std::min(bz1 + 1, bd_); ++bz)
        for (int bx = std::max(bx0 - 1, 0); bx < std::min(bx1 + 1, bw_); ++bx) {
            const int b = bz * bw_ + bx;
            UpdateCorners(grid, b);
            uint8_t links = 0;
            if (node_[b] >= 0)
                for (int d = 0; d < 8; ++d) {
                    const int nx = bx + kDx[d], nz = bz + kDz[d];
                    if (nx < 0 || nz < 0 || nx >= bw_ || nz >= bd_) continue;
                    const int n = nz * bw_ + nx;
                    if (node_[n] >= 0 && Line(grid, NodePoint(grid, b), NodePoint(grid, n))) links |= 1 << d;
                }
            links_[b] = links;
        }
    partsStale_ = true;
}

void NavLayer::UpdateCorners(const NavGrid& grid, int block) {
    std::vector<Vec2>& out = corners_[block];
    out.clear();
    const int bx = block % bw_, bz = block / bw_;
    const auto ok = [&](int x, int z) { return grid.Inside(x, z) && ok_[grid.Index(x, z)] != 0; };
    for (int z = bz * kBlock; z < std::min((bz + 1) * kBlock, grid.Depth()); ++z)
        for (int x = bx * kBlock; x < std::min((bx + 1) * kBlock, grid.Width()); ++x) {
            if (!ok_[grid.Index(x, z)]) continue;
            bool corner = false;
            for (int dz = -1; dz <= 1; dz += 2)
                for (int dx = -1; dx <= 1; dx += 2)
                    corner = corner || (ok(x + dx, z) && ok(x, z + dz) && !ok(x + dx, z + dz));
            // The cell's centre, not its corner: agents keep half a cell from what they go round.
            if (corner) out.push_back({x + 0.5f, z + 0.5f});
        }
}

Vec2 NavLayer::NodePoint(const NavGrid& grid, int block) const {
    const int cell = node_[block];
    const int row = cell / grid.Width();
    return {static_cast<float>(cell % grid.Width()) + 0.5f, static_cast<float>(row) + 0.5f};
}

int NavLayer::BlockOf(const NavGrid& grid, Vec2 g) const {
    const int x = std::clamp(static_cast<int>(std::floor(g.x)), 0, grid.Width() - 1) / kBlock;
    const int z = std::clamp(static_cast<int>(std::floor(g.y)), 0, grid.Depth() - 1) / kBlock;
    return z * bw_ + x;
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

int32_t NavLayer::Part(int block) {
    if (partsStale_) RelabelParts();
    return part_[block];
}

void NavLayer::RelabelParts() {
    std::fill(part_.begin(), part_.end(), -1);
    std::vector<int> stack;
    int32_t next = 0;
    for (int start = 0; start < static_cast<int>(node_.size()); ++start) {
        if (node_[start] < 0 || part_[start] >= 0) continue;
        part_[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const int b = stack.back();
            stack.pop_back();
            const int bx = b % bw_, bz = b / bw_;
            for (int d = 0; d < 8; ++d) {
                if (!(links_[b] & (1 << d))) continue;
                const int n = (bz + kDz[d]) * bw_ + bx + kDx[d];
                if (part_[n] >= 0) continue;
                part_[n] = next;
                stack.push_back(n);
            }
        }
        ++next;
    }
    partsStale_ = false;
}
} // namespace isle
