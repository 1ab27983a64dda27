#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/shapes.h"

namespace isle {
// A flat grid over x and z that finds which boxes may touch a query box. Boxes too large
// for it (the ground, the sea walls) sit in a short list that every query checks.
class BroadGrid {
public:
    // Given the same boxes and ids as last time (nothing stood up or moved), keeps the grid.
    void Build(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& ids);
    // Box `index` of those built moved: the grid answers as one built afresh with it would,
    // in the same order, without looking at the boxes that stood still.
    void Move(uint32_t index, const Aabb& box);
    size_t Size() const { return boxes_.size(); }
    // Calls f(id) once for every box whose bounds overlap q, in no particular order.
    template <class F> void Query(const Aabb& q, F&& f);

private:
    struct Layout {
        Vec2 origin{0, 0};
        float inverseCell = 1;
        int width = 0, depth = 0;
        bool operator==(const Layout&) const = default;
    };
    struct Cells {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1; // inclusive
        bool operator==(const Cells&) const = default;
    };
    Layout LayoutFor(const std::vector<Aabb>& boxes);
    void CellRange(const Aabb& b, int& x0, int& z0, int& x1, int& z1) const;
    Cells CellsOf(const Aabb& b) const;
    // The same boxes by count and ids, laid out alike, each over the cells it covered.
    bool SameCells(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& ids);
    // Lays the lists out again from the boxes and cells_, in the layout the grid has.
    void Fill();
    // Brings the lists up to the boxes moved since they were laid out.
    void Settle();
    static float Extent(const Aabb& b) { return std::max(b.max.x - b.min.x, b.max.z - b.min.z); }

    std::vector<Aabb> boxes_;
    std::vector<uint32_t> ids_;
    std::vector<uint32_t> cellStart_; // per cell, into entries_
    std::vector<uint32_t> entries_;   // indices into boxes_
    std::vector<uint32_t> large_;
    std::vector<uint32_t> seen_;
    std::vector<float> extents_;
    std::vector<uint8_t> isLarge_; // kept between builds, like the rest
    std::vector<uint32_t> fill_;
    std::vector<Cells> cells_; // per box, the cells it covers
    Layout layout_;
    // What the layout was worked out from: the outer bounds and the median box's extent.
    Vec2 rimLo_{0, 0}, rimHi_{0, 0};
    float typical_ = 0;
    bool relayout_ = false, refill_ = false; // moves wait for the next query
    uint32_t stamp_ = 0;
    bool built_ = false;
    Vec2 origin_{0, 0};
    float inverseCell_ = 1;
    int width_ = 0, depth_ = 0;
};

template <class F> void BroadGrid::Query(const Aabb& q, F&& f) {
    if (relayout_ || refill_) Settle();
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    for (uint32_t i : large_)
        if (boxes_[i].Overlaps(q)) f(ids_[i]);
    if (width_ == 0) return;
    int x0, z0, x1, z1;
    CellRange(q, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(z) * width_ + x;
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const uint32_t i = entries_[k];
                if (seen_[i] == stamp_) continue;
                seen_[i] = stamp_;
                if (boxes_[i].Overlaps(q)) f(ids_[i]);
            }
        }
}
} // namespace isle
