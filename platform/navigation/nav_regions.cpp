/*
 * Cuts the cells flagged in `ok` into rectangles, finds the borders between them, and labels which
 * can reach one another. An update frees and recuts the touched tiles, relinks those and the tiles
 * around them, and leaves the labels stale until `Part` is next asked. Ids index `regions_` and
 * are reused through `free_`, so an id or portal held across an update may mean another rectangle.
 */
#include "platform/navigation/nav_regions.h"

#include <algorithm>

namespace isle {

void NavRegions::Reset(int width, int depth) {
    width_ = width;
    depth_ = depth;
    // Rounded up so a partial tile still counts: a width of 130 gives 3 tiles, the last 2 cells
    // wide.
    tilesX_ = (width + kTile - 1) / kTile;
    tilesZ_ = (depth + kTile - 1) / kTile;
    regionOf_.assign(static_cast<size_t>(width) * depth, -1);
    regions_.clear();
    free_.clear();
    tileRegions_.assign(static_cast<size_t>(tilesX_) * tilesZ_, {});
    part_.clear();
    partsStale_ = true;
}

void NavRegions::Update(const std::vector<uint8_t>& ok, CellRect r) {
    r = r.Clipped(width_, depth_);
    if (r.Empty()) return;
    // `x1` and `z1` are exclusive, hence the - 1: a rect ending at 64 touches tile 0 but not tile
    // 1.
    const int tx0 = r.x0 / kTile, tz0 = r.z0 / kTile, tx1 = (r.x1 - 1) / kTile, tz1 = (r.z1 - 1) / kTile;
    // All cutting comes before any linking, because `Link` reads `regionOf_` across tile borders
    // and would otherwise pick up ids about to be freed.
    for (int tz = tz0; tz <= tz1; ++tz)
        for (int tx = tx0; tx <= tx1; ++tx)
            Cut(ok, tz * tilesX_ + tx);
    // Borders of the new rectangles and of those beside them, whose neighbours changed.
    for (int tz = std::max(tz0 - 1, 0); tz <= std::min(tz1 + 1, tilesZ_ - 1); ++tz)
        for (int tx = std::max(tx0 - 1, 0); tx <= std::min(tx1 + 1, tilesX_ - 1); ++tx)
            for (const int32_t id : tileRegions_[static_cast<size_t>(tz) * tilesX_ + tx])
                Link(regions_[id]);
    partsStale_ = true;
}

void NavRegions::Cut(const std::vector<uint8_t>& ok, int tile) {
    std::vector<int32_t>& mine = tileRegions_[tile];
    for (const int32_t id : mine) {
        NavRegion& g = regions_[id];
        for (int z = g.cells.z0; z < g.cells.z1; ++z)
            std::fill_n(regionOf_.begin() + static_cast<std::ptrdiff_t>(z) * width_ + g.cells.x0,
                        g.cells.x1 - g.cells.x0, -1);
        // The slot stays in the vector so that other ids keep their meaning; loops over the slots
        // have to check `used`.
        g.used = false;
        g.portals.clear();
        free_.push_back(id);
    }
    mine.clear();
    const int x0 = (tile % tilesX_) * kTile, z0 = (tile / tilesX_) * kTile;
    const int x1 = std::min(x0 + kTile, width_), z1 = std::min(z0 + kTile, depth_);
    const auto open = [&](int x, int z) {
        const size_t i = static_cast<size_t>(z) * width_ + x;
        // Cells already claimed count as closed, which keeps rectangles from overlapping; this
        // relies on the tile's old ids having been wiped above.
        return ok[i] != 0 && regionOf_[i] < 0;
    };
    // Greedy: the widest run from the first open cell, then as many rows down as stay open.
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
            if (!open(x, z)) continue;
            int right = x + 1;
            while (right < x1 && open(right, z))
                ++right;
            // The width is fixed by now: with x 0 to 4 open in one row and 0 to 2 in the next, the
            // result is a 5 x 1 and then a 3 x 1 rectangle.
            int bottom = z + 1;
            while (bottom < z1) {
                bool rowOpen = true;
                for (int k = x; k < right && rowOpen; ++k)
                    rowOpen = open(k, bottom);
                if (!rowOpen) break;
                ++bottom;
            }
            int32_t id;
            if (free_.empty()) {
                id = static_cast<int32_t>(regions_.size());
                regions_.emplace_back();
            } else {
                id = free_.back();
                free_.pop_back();
            }
            // Taken only after `emplace_back`, which may move the whole vector.
            NavRegion& g = regions_[id];
            g.cells = {x, z, right, bottom};
            g.used = true;
            mine.push_back(id);
            for (int k = z; k < bottom; ++k)
                std::fill_n(regionOf_.begin() + static_cast<std::ptrdiff_t>(k) * width_ + x, right - x, id);
            x = right - 1;
        }
}

// Fills this region's side only; the neighbour gets its matching portal when it is linked itself.
// The path search keeps indexes into this list.
void NavRegions::Link(NavRegion& g) {
    g.portals.clear();
    const CellRect& c = g.cells;
    // Walks the cells just outside one side, one run per region met there.
    const auto side = [&](bool alongX, int line, int outside, int lo, int hi) {
        if (outside < 0 || outside >= (alongX ? depth_ : width_)) return;
        int32_t run = -1;
        int from = lo;
        // Runs one step past the end, where id is -1, to close the last run. Neighbours 7, 7, -1,
        // 9, 9 from lo = 0 give [0, 2) to 7 and [3, 5) to 9.
        for (int k = lo; k <= hi; ++k) {
            int32_t id = -1;
            if (k < hi)
                id = alongX ? regionOf_[static_cast<size_t>(outside) * width_ + k]
                            : regionOf_[static_cast<size_t>(k) * width_ + outside];
            if (id == run) continue;
            if (run >= 0) g.portals.push_back({run, alongX, line, from, k});
            run = id;
            from = k;
        }
    };
    side(true, c.z0, c.z0 - 1, c.x0, c.x1);
    side(true, c.z1, c.z1, c.x0, c.x1);
    side(false, c.x0, c.x0 - 1, c.z0, c.z1);
    side(false, c.x1, c.x1, c.z0, c.z1);
}

// Needs a real region id, not the -1 that `At` gives for a closed cell. Labels can change after an
// update, so compare only fresh ones.
int32_t NavRegions::Part(int32_t region) {
    if (partsStale_) RelabelParts();
    return part_[region];
}

void NavRegions::RelabelParts() {
    part_.assign(regions_.size(), -1);
    int32_t next = 0;
    for (int32_t start = 0; start < Slots(); ++start) {
        if (!regions_[start].used || part_[start] >= 0) continue;
        part_[start] = next;
        stack_.push_back(start);
        while (!stack_.empty()) {
            const int32_t id = stack_.back();
            stack_.pop_back();
            for (const NavPortal& p : regions_[id].portals)
                if (part_[p.to] < 0) {
                    // Labelled when pushed, not when popped, so no region is stacked twice.
                    part_[p.to] = next;
                    stack_.push_back(p.to);
                }
        }
        ++next;
    }
    partsStale_ = false;
}
} // namespace isle
