#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_grid.h"

namespace isle {
// Where an agent of one width may stand, and a coarse graph over it for path search: the
// grid is cut into blocks of kBlock x kBlock cells; each block's node sits on its cell
// with the most room, and neighbouring nodes are linked when the straight line between
// them stays on cells the agent may stand on.
class NavLayer {
public:
    static constexpr int kBlock = 4;

    // An agent `cells` cells wide (radius / cell size, rounded).
    explicit NavLayer(int cells);
    int Cells() const { return cells_; }

    // Recomputes everything (after the grid was reset).
    void Rebuild(const NavGrid& grid);
    // Recomputes the part whose clearance may have changed with the cells in r.
    void Update(const NavGrid& grid, CellRect r);

    bool Ok(size_t cell) const { return ok_[cell] != 0; }
    bool OkAt(const NavGrid& grid, Vec2 g) const;
    // The straight line stays on cells the agent may stand on (grid coordinates).
    bool Line(const NavGrid& grid, Vec2 a, Vec2 b) const;
    // Same, and returns the last point on it that is still fine.
    Vec2 Walk(const NavGrid& grid, Vec2 a, Vec2 b) const;

    int BlocksX() const { return bw_; }
    int BlocksZ() const { return bd_; }
    int BlockOf(const NavGrid& grid, Vec2 g) const;
    // The node's cell, or -1 when the block has none.
    int32_t Node(int block) const { return node_[block]; }
    uint8_t Links(int block) const { return links_[block]; }
    // Connected part of the graph the block's node is in, or -1.
    int32_t Part(int block);
    Vec2 NodePoint(const NavGrid& grid, int block) const;
    // The centres of the outer-corner cells, by block: cells the agent may stand on whose
    // diagonal neighbour it may not while both cells between are fine. Shortest paths bend
    // only there.
    const std::vector<Vec2>& Corners(int block) const { return corners_[block]; }

    static constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kDz[8] = {0, 1, 1, 1, 0, -1, -1, -1};

private:
    void UpdateBlocks(const NavGrid& grid, int bx0, int bz0, int bx1, int bz1);
    void UpdateCorners(const NavGrid& grid, int block);
    void RelabelParts();

    int cells_;
    uint16_t threshold_;
    // Per cell: 0 where the agent may not stand, else 1 + how far (in 1/kLeapSteps cells) a
    // straight line may leap from any point in it and still be on cells it may stand on.
    static constexpr int kLeapSteps = 4;
    static constexpr uint8_t kLeapFrom = kLeapSteps; // a leap under a cell is not worth it
    std::array<uint8_t, (NavGrid::kMaxClearance + 1) * (NavGrid::kMaxClearance + 1) + 1> room_{};
    int bw_ = 0, bd_ = 0;
    std::vector<uint8_t> ok_;
    std::vector<int32_t> node_;
    std::vector<uint8_t> links_;
    std::vector<int32_t> part_;
    std::vector<std::vector<Vec2>> corners_;
    bool partsStale_ = true;
};
} // namespace isle
