/*
 * Sorts boxes into the cells of a grid over x and z, so that a query tests the boxes near it
 * instead of the whole set. Build picks a layout and Fill writes the per-cell lists; when no list
 * would change, Build just takes the new boxes. Move stores its box at once but only flags what
 * went stale, and Settle does that work before the next Query or Build.
 */
#include "platform/physics/broad_grid.h"

#include <algorithm>
#include <cmath>

namespace isle {
namespace {
constexpr float kMinCell = 2.0f;
constexpr int kMaxCellsPerSide = 128;
constexpr int kLargeFootprint = 64; // cells; bigger boxes go to the short list
} // namespace

// Anything beyond the grid is clamped into its border cells, so a query out there still reads
// valid lists. With origin 0 and cells of 2, a box from 3 to 4 covers cells 1 to 2.
void BroadGrid::CellRange(const Aabb& b, int& x0, int& z0, int& x1, int& z1) const {
    auto cell = [&](float v, float o, int n) {
        return std::clamp(static_cast<int>(std::floor((v - o) * inverseCell_)), 0, n - 1);
    };
    x0 = cell(b.min.x, origin_.x, width_);
    x1 = cell(b.max.x, origin_.x, width_);
    z0 = cell(b.min.z, origin_.y, depth_);
    z1 = cell(b.max.z, origin_.y, depth_);
}

// Needs at least one box, as the median is read unchecked. It also overwrites rimLo_, rimHi_ and
// typical_, which Move judges by, so they must belong to the boxes the grid ends up holding.
BroadGrid::Layout BroadGrid::LayoutFor(const std::vector<Aabb>& boxes) {
    // Sized on the median box, so the ground and the sea walls do not stretch it.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    extents_.clear();
    for (const Aabb& b : boxes) {
        lo = glm::min(lo, Vec2(b.min.x, b.min.z));
        hi = glm::max(hi, Vec2(b.max.x, b.max.z));
        extents_.push_back(Extent(b));
    }
    std::nth_element(extents_.begin(), extents_.begin() + extents_.size() / 2, extents_.end());
    const float typical = extents_[extents_.size() / 2];
    rimLo_ = lo;
    rimHi_ = hi;
    typical_ = typical;
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // With an extent of 512 and a median of 1 the cell is max(2, 2, 4) = 4 and the width 128 + 1;
    // the extra cell takes edges lying exactly on the far bound.
    const float cellSize = std::max({kMinCell, typical * 2, extent / kMaxCellsPerSide});
    Layout l;
    l.inverseCell = 1.0f / cellSize;
    l.origin = lo;
    l.width =
        std::clamp(static_cast<int>(std::ceil((hi.x - lo.x) * l.inverseCell)) + 1, 1, kMaxCellsPerSide + 1);
    l.depth =
        std::clamp(static_cast<int>(std::ceil((hi.y - lo.y) * l.inverseCell)) + 1, 1, kMaxCellsPerSide + 1);
    return l;
}

BroadGrid::Cells BroadGrid::CellsOf(const Aabb& b) const {
    Cells c;
    CellRange(b, c.x0, c.z0, c.x1, c.z1);
    return c;
}

bool BroadGrid::SameCells(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& ids) {
    if (!built_ || boxes.empty() || boxes.size() != boxes_.size() || ids != ids_) return false;
    if (!(LayoutFor(boxes) == layout_)) return false;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!(boxes[i] == boxes_[i]) && !(CellsOf(boxes[i]) == cells_[i])) return false;
    return true;
}

void BroadGrid::Build(const std::vector<Aabb>& boxes, const std::vector<uint32_t>& ids) {
    // Moves still waiting would leave layout_ and cells_ behind boxes_, and SameCells compares
    // against all three.
    if (relayout_ || refill_) Settle();
    if (built_ && boxes == boxes_ && ids == ids_) return;
    // Boxes that moved within the cells they cover leave every list as it was: only the
    // boxes themselves are taken, and the grid is what building it afresh would give.
    if (SameCells(boxes, ids)) {
        boxes_ = boxes;
        return;
    }
    built_ = true;
    boxes_ = boxes;
    ids_ = ids;
    large_.clear();
    seen_.assign(boxes_.size(), 0);
    stamp_ = 0;
    width_ = depth_ = 0;
    cells_.clear();
    if (boxes_.empty()) return;

    layout_ = LayoutFor(boxes_);
    inverseCell_ = layout_.inverseCell;
    origin_ = layout_.origin;
    width_ = layout_.width;
    depth_ = layout_.depth;
    Fill();
}

void BroadGrid::Move(uint32_t index, const Aabb& box) {
    Aabb& was = boxes_[index];
    if (was == box) return;
    // The layout holds while the outer bounds hold (the box neither stood on them nor
    // leaves them) and the median stays (the box's extent stays on the same side of it).
    const bool onRim =
        was.min.x == rimLo_.x || was.min.z == rimLo_.y || was.max.x == rimHi_.x || was.max.z == rimHi_.y;
    const bool inside =
        box.min.x > rimLo_.x && box.min.z > rimLo_.y && box.max.x < rimHi_.x && box.max.z < rimHi_.y;
    const float before = Extent(was), after = Extent(box);
    const bool sameSide =
        before == after || (before < typical_ && after < typical_) || (before > typical_ && after > typical_);
    was = box;
    if (onRim || !inside || !sameSide) relayout_ = true;
    // Compared with the cells as last filled. A move within them needs no refill, as Query reads
    // the bounds from boxes_.
    if (!(CellsOf(box) == cells_[index])) refill_ = true;
}

void BroadGrid::Settle() {
    if (relayout_) {
        const Layout l = LayoutFor(boxes_);
        if (!(l == layout_)) {
            layout_ = l;
            inverseCell_ = l.inverseCell;
            origin_ = l.origin;
            width_ = l.width;
            depth_ = l.depth;
            refill_ = true;
        }
    }
    relayout_ = false;
    if (refill_) Fill();
}

// Counts each cell's entries one slot ahead, sums them into start offsets, then places the
// indices: counts 2, 0, 3 give starts 0, 2, 2, 5. Boxes are placed in index order, so each cell
// lists them rising.
void BroadGrid::Fill() {
    refill_ = false;
    large_.clear();
    const size_t cells = static_cast<size_t>(width_) * depth_;
    cellStart_.assign(cells + 1, 0);
    std::vector<uint8_t>& isLarge = isLarge_;
    isLarge.assign(boxes_.size(), 0);
    cells_.resize(boxes_.size());
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        const Cells c = cells_[i] = CellsOf(boxes_[i]);
        // A box over 8 by 8 cells stays in the grid, one over 8 by 9 goes to large_. Its cells_
        // entry is set either way, since Move compares against it.
        if ((c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kLargeFootprint) {
            isLarge[i] = 1;
            large_.push_back(i);
            continue;
        }
        for (int z = c.z0; z <= c.z1; ++z)
            for (int x = c.x0; x <= c.x1; ++x)
                ++cellStart_[static_cast<size_t>(z) * width_ + x + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    entries_.resize(cellStart_[cells]);
    std::vector<uint32_t>& fill = fill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < boxes_.size(); ++i) {
        if (isLarge[i]) continue;
        const Cells& c = cells_[i];
        for (int z = c.z0; z <= c.z1; ++z)
            for (int x = c.x0; x <= c.x1; ++x)
                entries_[fill[static_cast<size_t>(z) * width_ + x]++] = i;
    }
}
} // namespace isle
