#include "platform/navigation/nav_path.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace isle {
namespace {
// How far a start or goal off the walkable area is moved back onto it.
constexpr int kSnapCells = 8;
constexpr float kTie = 0.5f; // cells
// The search leans towards the goal by this factor: paths may come out up to 10% longer
// than the best (in practice well under 1% once pulled tight), for a search several
// times faster among many obstacles.
constexpr float kGreed = 1.1f;

// Keeps the nearest candidate to `p`; near-ties go to the one nearest `prefer`.
struct Best {
    Vec2 p;
    std::optional<Vec2> prefer;
    std::optional<Vec2> at;
    float dist = INFINITY;                       // nearest seen
    float atDist = INFINITY, atScore = INFINITY; // the one chosen
    void Offer(Vec2 c) {
        const float d = glm::length(c - p);
        const float score = prefer ? glm::length(c - *prefer) : d;
        dist = std::min(dist, d);
        if (!at || atDist > dist + kTie || (d <= dist + kTie && score < atScore)) {
            at = c;
            atDist = d;
            atScore = score;
        }
    }
};
} // namespace

std::optional<Vec2> PathSearch::Nearest(const NavGrid& grid, const NavLayer& layer, Vec2 p, int maxCells,
                                        std::optional<Vec2> prefer) const {
    if (grid.Width() == 0) return std::nullopt;
    if (layer.OkAt(grid, p)) return p;
    const int cx = static_cast<int>(std::floor(p.x)), cz = static_cast<int>(std::floor(p.y));
    Best best{p, prefer};
    for (int r = 0; r <= maxCells; ++r) {
        // Cells on ring r are at least r - 1 away; nothing nearer can follow.
        if (best.at && static_cast<float>(r - 1) > best.dist + kTie) break;
        for (int z = cz - r; z <= cz + r; ++z) {
            const bool edgeRow = z == cz - r || z == cz + r;
            for (int x = cx - r; x <= cx + r; x += (edgeRow || r == 0) ? 1 : 2 * r)
                if (grid.Inside(x, z) && layer.Ok(grid.Index(x, z))) best.Offer({x + 0.5f, z + 0.5f});
        }
    }
    if (!best.at || best.dist > static_cast<float>(maxCells)) return std::nullopt;
    return best.at;
}

std::optional<Vec2> PathSearch::NearestInPart(const NavGrid& grid, NavLayer& layer, Vec2 p, int32_t part,
                                              Vec2 prefer) const {
    const int B = NavLayer::kBlock;
    const int bx = std::clamp(static_cast<int>(std::floor(p.x)) / B, 0, layer.BlocksX() - 1);
    const int bz = std::clamp(static_cast<int>(std::floor(p.y)) / B, 0, layer.BlocksZ() - 1);
    Best best{p, prefer};
    const int maxRing = std::max(layer.BlocksX(), layer.BlocksZ());
    for (int r = 0; r <= maxRing; ++r) {
        if (best.at && static_cast<float>(std::max(r - 1, 0) * B) > best.dist + kTie) break;
        for (int z = bz - r; z <= bz + r; ++z) {
            if (z < 0 || z >= layer.BlocksZ()) continue;
            const bool edgeRow = z == bz - r || z == bz + r;
            for (int x = bx - r; x <= bx + r; x += (edgeRow || r == 0) ? 1 : 2 * r) {
                if (x < 0 || x >= layer.BlocksX()) continue;
                const int block = z * layer.BlocksX() + x;
                if (layer.Node(block) < 0 || layer.Part(block) != part) continue;
                for (int cz = z * B; cz < std::min((z + 1) * B, grid.Depth()); ++cz)
                    for (int cx = x * B; cx < std::min((x + 1) * B, grid.Width()); ++cx)
                        if (layer.Ok(grid.Index(cx, cz))) best.Offer({cx + 0.5f, cz + 0.5f});
            }
        }
    }
    return best.at;
}

bool PathSearch::Find(const NavGrid& grid, NavLayer& layer, Vec2 start, Vec2 goal,
                      std::vector<Vec2>& points) {
    points.clear();
    const auto s = Nearest(grid, layer, start, kSnapCells);
    if (!s) return false;
    const int W = layer.BlocksX(), D = layer.BlocksZ();
    // Of the nodes in the 3 x 3 blocks around p, the nearest one in straight sight of it.
    const auto nodeSeeing = [&](Vec2 p) {
        const int b = layer.BlockOf(grid, p), bx = b % W, bz = b / W;
        std::pair<float, int> near[9];
        int count = 0;
        for (int z = std::max(bz - 1, 0); z <= std::min(bz + 1, D - 1); ++z)
            for (int x = std::max(bx - 1, 0); x <= std::min(bx + 1, W - 1); ++x)
                if (layer.Node(z * W + x) >= 0)
                    near[count++] = {glm::length(layer.NodePoint(grid, z * W + x) - p), z * W + x};
        std::sort(near, near + count);
        for (int k = 0; k < count; ++k)
            if (layer.Line(grid, p, layer.NodePoint(grid, near[k].second))) return near[k].second;
        return -1;
    };
    const int startBlock = nodeSeeing(*s);
    if (startBlock < 0) {
        points = {*s};
        return false;
    }
    const int32_t part = layer.Part(startBlock);

    Vec2 target = goal;
    auto inPart = [&](Vec2 p) { return layer.OkAt(grid, p) && layer.Part(layer.BlockOf(grid, p)) == part; };
    if (!inPart(goal)) {
        const auto near = Nearest(grid, layer, goal, kSnapCells, *s);
        const auto t = near && inPart(*near) ? near : NearestInPart(grid, layer, goal, part, *s);
        if (!t) {
            points = {*s};
            return false;
        }
        target = *t;
    }
    bool complete = glm::length(target - goal) <= 1.0f;

    if (layer.Line(grid, *s, target)) {
        points = {*s, target};
        return complete;
    }
    const int goalBlock = nodeSeeing(target);

    const size_t n = static_cast<size_t>(W) * D;
    if (nodes_.size() != n) {
        nodes_.assign(n, Node{});
        stamp_ = 0;
    }
    if (++stamp_ == 0) {
        std::fill(nodes_.begin(), nodes_.end(), Node{});
        stamp_ = 1;
    }
    const float B = static_cast<float>(NavLayer::kBlock);
    // Costs count blocks on the lattice (1 straight, sqrt 2 diagonal), so the octile
    // distance is exact in the open and the search runs straight at the goal; the corners
    // are pulled tight afterwards. The open list is a bucket queue: keys a fraction of a
    // block apart are taken last in, first out, which only reorders near-equal choices.
    const int tb = goalBlock >= 0 ? goalBlock : layer.BlockOf(grid, target), tx = tb % W, tz = tb / W;
    const auto octile = [&](int x, int z) {
        const int dx = std::abs(x - tx), dz = std::abs(z - tz);
        return static_cast<float>(std::max(dx, dz)) + 0.41421356f * static_cast<float>(std::min(dx, dz));
    };
    entries_.clear();
    size_t lowest = buckets_.size(), highest = 0, touched = buckets_.size();
    const auto push = [&](int b, int x, int z, float g, int from) {
        Node& node = nodes_[b];
        if (node.seen == stamp_ && node.g <= g) return;
        node.seen = stamp_;
        node.g = g;
        node.parent = from;
        const size_t bucket = static_cast<size_t>((g + octile(x, z) * kGreed) * kBucketsPerBlock);
        if (bucket >= buckets_.size()) buckets_.resize(bucket + 64, -1);
        entries_.push_back({b, buckets_[bucket]});
        buckets_[bucket] = static_cast<int32_t>(entries_.size() - 1);
        lowest = std::min(lowest, bucket);
        touched = std::min(touched, bucket);
        highest = std::max(highest, bucket);
    };
    push(startBlock, startBlock % W, startBlock / W, glm::length(layer.NodePoint(grid, startBlock) - *s) / B,
         -1);

    float closestH = INFINITY;
    int bestBlock = -1, closest = startBlock;
    for (size_t at = lowest; at <= highest;) {
        if (lowest < at) at = lowest;
        if (buckets_[at] < 0) {
            lowest = ++at;
            continue;
        }
        const Entry e = entries_[buckets_[at]];
        buckets_[at] = e.next;
        const int b = e.block;
        Node& node = nodes_[b];
        if (node.closed == stamp_) continue;
        node.closed = stamp_;
        lowest = at;
        const int bx = b % W, bz = b / W;
        if (b == goalBlock) {
            bestBlock = b;
            break;
        }
        const float h = octile(bx, bz);
        if (h < closestH) {
            closestH = h;
            closest = b;
        }
        const uint8_t links = layer.Links(b);
        for (int d = 0; d < 8; ++d) {
            if (!(links & (1 << d))) continue;
            const int nx = bx + NavLayer::kDx[d], nz = bz + NavLayer::kDz[d], nb = nz * W + nx;
            if (nodes_[nb].closed == stamp_) continue;
            push(nb, nx, nz, node.g + (d & 1 ? 1.41421356f : 1.0f), b);
        }
    }
    std::fill(buckets_.begin() + static_cast<std::ptrdiff_t>(touched),
              buckets_.begin() + static_cast<std::ptrdiff_t>(std::min(highest + 1, buckets_.size())), -1);
    if (bestBlock < 0) {
        // The coarse graph did not reach it: go as near as it does.
        bestBlock = closest;
        target = layer.NodePoint(grid, closest);
        complete = false;
    }
    chain_.clear();
    chain_.push_back(target);
    for (int b = bestBlock; b >= 0; b = nodes_[b].parent)
        chain_.push_back(layer.NodePoint(grid, b));
    chain_.push_back(*s);
    std::reverse(chain_.begin(), chain_.end());
    Pull(grid, layer, chain_);
    Tighten(grid, layer, chain_);
    points = chain_;
    return complete;
}

void PathSearch::Pull(const NavGrid& grid, const NavLayer& layer, std::vector<Vec2>& p) const {
    // From each corner, the farthest later point still in straight sight: gallop, then bisect.
    const int last = static_cast<int>(p.size()) - 1;
    std::vector<Vec2> out{p[0]};
    int a = 0;
    while (a < last) {
        int lo = a + 1, step = 1;
        while (lo + step <= last && layer.Line(grid, p[a], p[lo + step])) {
            lo += step;
            step *= 2;
        }
        int hi = std::min(lo + step, last + 1);
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (layer.Line(grid, p[a], p[mid]))
                lo = mid;
            else
                hi = mid;
        }
        out.push_back(p[lo]);
        a = lo;
    }
    p.swap(out);
}
void PathSearch::Tighten(const NavGrid& grid, const NavLayer& layer, std::vector<Vec2>& p) {
    // Corners sit on the coarse nodes; move each to the outer corner near it that makes the
    // shortest way between its neighbours, so the path hugs what it goes around. Only
    // corners shorter than the way it takes now are tried, shortest first.
    const int W = layer.BlocksX(), D = layer.BlocksZ();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            const Vec2 a = p[i - 1], b = p[i + 1], c = p[i];
            const float now = glm::length(c - a) + glm::length(b - c) - 1e-4f;
            tries_.clear();
            const int cb = layer.BlockOf(grid, c), cx = cb % W, cz = cb / W;
            for (int z = std::max(cz - kCornerReach, 0); z <= std::min(cz + kCornerReach, D - 1); ++z)
                for (int x = std::max(cx - kCornerReach, 0); x <= std::min(cx + kCornerReach, W - 1); ++x)
                    for (const Vec2 q : layer.Corners(z * W + x)) {
                        const float cost = glm::length(q - a) + glm::length(b - q);
                        if (cost < now) tries_.push_back({cost, q});
                    }
            std::sort(tries_.begin(), tries_.end(),
                      [](const Try& l, const Try& r) { return l.cost < r.cost; });
            bool moved = false;
            for (size_t k = 0; k < tries_.size() && !moved; ++k)
                if (layer.Line(grid, a, tries_[k].at) && layer.Line(grid, tries_[k].at, b)) {
                    p[i] = tries_[k].at;
                    moved = true;
                }
            if (moved) continue;
            // Round the bend of something rounded no one corner does: slide the corner towards
            // the line past it while both of its legs stay walkable.
            const Vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            const Vec2 m = len2 > 1e-9f ? a + ab * std::clamp(glm::dot(c - a, ab) / len2, 0.0f, 1.0f) : a;
            float lo = 0, hi = 1;
            for (int k = 0; k < 6; ++k) {
                const float mid = (lo + hi) * 0.5f;
                const Vec2 q = c + (m - c) * mid;
                if (layer.Line(grid, a, q) && layer.Line(grid, q, b))
                    lo = mid;
                else
                    hi = mid;
            }
            p[i] = c + (m - c) * lo;
        }
    // A corner its neighbours see past is not needed any more.
    size_t kept = 1;
    for (size_t i = 1; i + 1 < p.size(); ++i)
        if (!layer.Line(grid, p[kept - 1], p[i + 1])) p[kept++] = p[i];
    p[kept++] = p.back();
    p.resize(kept);
}
} // namespace isle
