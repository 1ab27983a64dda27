#include "platform/navigation/nav_path.h"

#include <algorithm>
#include <cmath>

namespace isle {
namespace {
// How far a start or goal off the walkable area is moved back onto it.
constexpr int kSnapCells = 8;
constexpr float kTie = 0.5f; // cells
// The search leans towards the goal by this factor: a little longer corridors (about 1%
// once pulled tight) for a search that looks at far fewer rectangles.
constexpr float kGreed = 1.2f;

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

std::optional<Vec2> PathSearch::NearestInPart(const NavGrid&, NavLayer& layer, Vec2 p, int32_t part,
                                              Vec2 prefer) const {
    NavRegions& regions = layer.Regions();
    Best best{p, prefer};
    for (int32_t id = 0; id < regions.Slots(); ++id) {
        const NavRegion& r = regions.Region(id);
        if (!r.used || regions.Part(id) != part) continue;
        const CellRect& c = r.cells;
        // The centre of the region's cell nearest p.
        const Vec2 q{
            std::clamp(std::floor(p.x), static_cast<float>(c.x0), static_cast<float>(c.x1 - 1)) + 0.5f,
            std::clamp(std::floor(p.y), static_cast<float>(c.z0), static_cast<float>(c.z1 - 1)) + 0.5f};
        best.Offer(q);
    }
    return best.at;
}

namespace {
// A path keeps to the cells' centres, half a cell from anything it goes round: within a
// region to the box of its cells' centres, and across a border to the strip between the
// centres of the two rows (or columns) either side of it, from half a cell in from its ends.
// The two edges of that strip are the gates a path passes through.
void Gates(const NavPortal& p, bool up, Vec2 gate[2][2]) {
    const float lo = static_cast<float>(p.lo) + 0.5f, hi = static_cast<float>(p.hi) - 0.5f;
    const float line = static_cast<float>(p.line), step = up ? 0.5f : -0.5f;
    for (int k = 0; k < 2; ++k) {
        const float at = line + (k == 0 ? -step : step);
        gate[k][0] = p.alongX ? Vec2{lo, at} : Vec2{at, lo};
        gate[k][1] = p.alongX ? Vec2{hi, at} : Vec2{at, hi};
    }
}

// Where on the border the straight way from `from` towards `goal` crosses it, or comes nearest.
Vec2 Crossing(const NavPortal& p, Vec2 from, Vec2 goal) {
    const int across = p.alongX ? 1 : 0, along = 1 - across;
    const float line = static_cast<float>(p.line);
    const float da = from[across] - line, db = goal[across] - line;
    float t = from[along];
    if (da * db < 0) t = from[along] + (goal[along] - from[along]) * (da / (da - db));
    t = std::clamp(t, static_cast<float>(p.lo) + 0.5f, static_cast<float>(p.hi) - 0.5f);
    Vec2 q;
    q[across] = line;
    q[along] = t;
    return q;
}

float Cross(Vec2 u, Vec2 v) {
    return u.x * v.y - u.y * v.x;
}
} // namespace

bool PathSearch::Find(const NavGrid& grid, NavLayer& layer, Vec2 start, Vec2 goal,
                      std::vector<Vec2>& points) {
    points.clear();
    const auto s = Nearest(grid, layer, start, kSnapCells);
    if (!s) return false;
    NavRegions& regions = layer.Regions();
    const auto regionAt = [&](Vec2 p) {
        return regions.At(grid.Index(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))));
    };
    const int32_t from = regionAt(*s);
    const int32_t part = regions.Part(from);

    Vec2 target = goal;
    auto inPart = [&](Vec2 p) { return layer.OkAt(grid, p) && regions.Part(regionAt(p)) == part; };
    if (!inPart(goal)) {
        const auto near = Nearest(grid, layer, goal, kSnapCells, *s);
        const auto t = near && inPart(*near) ? near : NearestInPart(grid, layer, goal, part, *s);
        if (!t) {
            points = {*s};
            return false;
        }
        target = *t;
    }
    const bool complete = glm::length(target - goal) <= 1.0f;
    const int32_t to = regionAt(target);
    if (from == to) {
        points = {*s, target};
        return complete;
    }
    if (!Corridor(regions, from, to, *s, target)) {
        points = {*s};
        return false;
    }
    Funnel(regions, *s, target, points);
    // The rectangles may cut the open ground narrower than it is, and the way then bends
    // where nothing stands. Such a corner goes when its neighbours see each other.
    const auto bare = [&](Vec2 p) {
        const int x = static_cast<int>(std::floor(p.x)), z = static_cast<int>(std::floor(p.y));
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
                if (!grid.Inside(x + dx, z + dz) || !layer.Ok(grid.Index(x + dx, z + dz))) return false;
        return true;
    };
    size_t kept = 1;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (points[i] == points[kept - 1]) continue;
        if (bare(points[i]) && layer.Line(grid, points[kept - 1], points[i + 1])) continue;
        points[kept++] = points[i];
    }
    points[kept++] = points.back();
    points.resize(kept);
    return complete;
}

bool PathSearch::Corridor(NavRegions& regions, int32_t from, int32_t to, Vec2 start, Vec2 goal) {
    const size_t n = static_cast<size_t>(regions.Slots());
    if (nodes_.size() < n) nodes_.resize(n);
    if (++stamp_ == 0) {
        std::fill(nodes_.begin(), nodes_.end(), Node{});
        stamp_ = 1;
    }
    // A* over the regions; each is entered at one point on its border, where the straight
    // way on towards the goal would cross it. The funnel afterwards finds the true line.
    open_.clear();
    // A region is kept with the entry that makes the shorter way to the goal, not the one
    // nearest the start: entered elsewhere, the rest of the way is not as long.
    const auto push = [&](int32_t id, float g, Vec2 at, int32_t parent, int32_t portal) {
        Node& node = nodes_[id];
        const float way = g + glm::length(goal - at);
        if (node.seen == stamp_ && node.way <= way) return;
        node.seen = stamp_;
        node.g = g;
        node.way = way;
        node.at = at;
        node.parent = parent;
        node.portal = portal;
        open_.push_back({g + (way - g) * kGreed, id});
        std::push_heap(open_.begin(), open_.end());
    };
    push(from, 0, start, -1, -1);
    bool reached = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end());
        const int32_t id = open_.back().region;
        open_.pop_back();
        Node& node = nodes_[id];
        if (node.closed == stamp_) continue;
        node.closed = stamp_;
        if (id == to) {
            reached = true;
            break;
        }
        const std::vector<NavPortal>& portals = regions.Region(id).portals;
        for (size_t k = 0; k < portals.size(); ++k) {
            const NavPortal& p = portals[k];
            if (nodes_[p.to].closed == stamp_) continue;
            // Entered half a cell past the border, where the way through it reaches the
            // next region's centres.
            Vec2 at = Crossing(p, node.at, goal);
            const CellRect& here = regions.Region(id).cells;
            if (p.alongX)
                at.y += here.z1 == p.line ? 0.5f : -0.5f;
            else
                at.x += here.x1 == p.line ? 0.5f : -0.5f;
            push(p.to, node.g + glm::length(at - node.at), at, id, static_cast<int32_t>(k));
        }
    }
    if (!reached) return false;
    corridor_.clear();
    for (int32_t id = to; id >= 0; id = nodes_[id].parent)
        corridor_.push_back(id);
    return true;
}

void PathSearch::Funnel(const NavRegions& regions, Vec2 start, Vec2 goal, std::vector<Vec2>& points) {
    gates_.clear();
    gates_.push_back({start, start});
    for (size_t k = corridor_.size() - 1; k > 0; --k) {
        const NavRegion& r = regions.Region(corridor_[k]);
        const NavPortal& p = r.portals[nodes_[corridor_[k - 1]].portal];
        // Walking up the axis across the line, the lower end is on the left for a line of
        // constant z and on the right for one of constant x.
        const bool up = p.alongX ? r.cells.z1 == p.line : r.cells.x1 == p.line;
        const bool lowLeft = p.alongX == up;
        Vec2 gate[2][2];
        Gates(p, up, gate);
        for (const auto& g : gate)
            gates_.push_back(lowLeft ? Gate{g[0], g[1]} : Gate{g[1], g[0]});
    }
    gates_.push_back({goal, goal});

    // The simple funnel: widen no more, narrow while the sides do not cross; where they
    // would, the side passed becomes a corner and the funnel starts again from it.
    points.push_back(start);
    Vec2 apex = start, left = start, right = start;
    size_t apexAt = 0, leftAt = 0, rightAt = 0;
    for (size_t i = 1; i < gates_.size(); ++i) {
        const Vec2 l = gates_[i].left, r = gates_[i].right;
        if (Cross(right - apex, r - apex) >= 0) {
            if (apex == right || Cross(left - apex, r - apex) < 0) {
                right = r;
                rightAt = i;
            } else {
                points.push_back(left);
                apex = right = left;
                apexAt = rightAt = leftAt;
                i = apexAt;
                continue;
            }
        }
        if (Cross(left - apex, l - apex) <= 0) {
            if (apex == left || Cross(right - apex, l - apex) > 0) {
                left = l;
                leftAt = i;
            } else {
                points.push_back(right);
                apex = left = right;
                apexAt = leftAt = rightAt;
                i = apexAt;
                continue;
            }
        }
    }
    if (points.back() != goal) points.push_back(goal);
}
} // namespace isle
