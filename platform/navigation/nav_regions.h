#pragma once
#include <cstdint>
#include <vector>

#include "platform/navigation/nav_grid.h"

namespace isle {
// Where a region borders another: a run of cell edges on one grid line.
struct NavPortal {
    int32_t to;  // the region on the other side
    bool alongX; // the line is z = line, the run spans x in [lo, hi); else x = line, z in [lo, hi)
    int32_t line, lo, hi;
};

// A rectangle of cells an agent may stand on. Being convex, any two points in it see each
// other, so a path only has to choose which borders to cross.
struct NavRegion {
    CellRect cells;
    bool used = false;
    std::vector<NavPortal> portals;
};

// The cells an agent may stand on cut into rectangles, tile by tile, with the borders they
// share. A change redoes the rectangles of the tiles it touches and the borders around them.
class NavRegions {
public:
    static constexpr int kTile = 64; // cells a side

    // Every cell not yet standable (call Update for the whole grid after).
    void Reset(int width, int depth);
    // Redoes the tiles touching r from `ok` (per cell, nonzero where the agent may stand).
    void Update(const std::vector<uint8_t>& ok, CellRect r);

    // The region the cell belongs to, or -1.
    int32_t At(size_t cell) const { return regionOf_[cell]; }
    const NavRegion& Region(int32_t id) const { return regions_[id]; }
    int32_t Slots() const { return static_cast<int32_t>(regions_.size()); }
    // Regions reach each other through borders exactly when they share a part.
    int32_t Part(int32_t region);

private:
    void Cut(const std::vector<uint8_t>& ok, int tile);
    void Link(NavRegion& r);
    void RelabelParts();

    int width_ = 0, depth_ = 0, tilesX_ = 0, tilesZ_ = 0;
    std::vector<int32_t> regionOf_;
    std::vector<NavRegion> regions_;
    std::vector<int32_t> free_;
    std::vector<std::vector<int32_t>> tileRegions_;
    std::vector<int32_t> part_, stack_;
    bool partsStale_ = true;
};
} // namespace isle
