/*
 * Groups a crowd by ground cell with a counting sort, so that Around can read the agents of cell c
 * as order_[start_[c]] up to, but not including, order_[start_[c + 1]].
 */
#include "platform/navigation/crowd_cells.h"

#include <algorithm>

namespace isle {
namespace {
constexpr float kCell = 1.0f;     // metres; about two agents across
constexpr int kCellsPerAgent = 4; // a crowd spread wider gets larger cells
} // namespace

void CrowdCells::Build(const std::vector<Vec3>& positions) {
    // An empty crowd leaves the width at zero, which Around takes as nothing to visit.
    width_ = depth_ = 0;
    if (positions.empty()) return;
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec3& p : positions) {
        lo = glm::min(lo, Vec2(p.x, p.z));
        hi = glm::max(hi, Vec2(p.x, p.z));
    }
    const float area = (hi.x - lo.x + kCell) * (hi.y - lo.y + kCell);
    const float most = static_cast<float>(positions.size() * kCellsPerAgent + 64);
    // Bounds the grid by head count, not spread: 100 agents over 99 by 99 m give 10000 / 464, so
    // cells of about 4.6 m.
    cell_ = std::max(kCell, std::sqrt(area / most));
    inverse_ = 1.0f / cell_;
    origin_ = lo;
    width_ = static_cast<int>(std::floor((hi.x - lo.x) * inverse_)) + 1;
    depth_ = static_cast<int>(std::floor((hi.y - lo.y) * inverse_)) + 1;
    const size_t cells = static_cast<size_t>(width_) * depth_;
    start_.assign(cells + 1, 0);
    cellOf_.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // The min keeps rounding at the far edge inside the grid.
        const int x = std::min(static_cast<int>((positions[i].x - lo.x) * inverse_), width_ - 1);
        const int z = std::min(static_cast<int>((positions[i].z - lo.y) * inverse_), depth_ - 1);
        cellOf_[i] = static_cast<uint32_t>(z * width_ + x);
        // Counted one slot ahead, so the running sum below turns counts into each cell's start.
        ++start_[cellOf_[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        start_[c + 1] += start_[c];
    order_.resize(positions.size());
    // Write cursors are a copy, as start_ must stay intact for Around.
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < positions.size(); ++i)
        order_[fill_[cellOf_[i]]++] = static_cast<uint32_t>(i);
}
} // namespace isle
