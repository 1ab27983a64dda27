#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_grid.h"
#include "platform/navigation/nav_regions.h"

namespace isle {
// Where an agent of one width may stand, cut into rectangles for path search.
class NavLayer {
public:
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

    NavRegions& Regions() { return regions_; }
    const NavRegions& Regions() const { return regions_; }

private:
    int cells_;
    uint16_t threshold_;
    // Per cell: 0 where the agent may not stand, else 1 + how far (in 1/kLeapSteps cells) a
    // straight line may leap from any point in it and still be on cells it may stand on.
    static constexpr int kLeapSteps = 4;
    static constexpr uint8_t kLeapFrom = kLeapSteps; // a leap under a cell is not worth it
    std::array<uint8_t, (NavGrid::kMaxClearance + 1) * (NavGrid::kMaxClearance + 1) + 1> room_{};
    std::vector<uint8_t> ok_;
    NavRegions regions_;
};
} // namespace isle
