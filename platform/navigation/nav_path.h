#pragma once
#include <optional>
#include <vector>

#include "platform/navigation/nav_layer.h"

namespace isle {
// Shortest paths on one layer, in grid coordinates. A search over the layer's coarse graph
// finds the way; the corners are then pulled tight along straight walkable lines.
class PathSearch {
public:
    // Fills `points` from (near) the start to the goal, or to the reachable point nearest
    // the goal; returns whether the goal itself is reached. Empty when the start is not
    // on or near the walkable area.
    bool Find(const NavGrid& grid, NavLayer& layer, Vec2 start, Vec2 goal, std::vector<Vec2>& points);
    // The centre of the nearest cell the layer allows, no farther than maxCells; of cells
    // about as near (within half a cell), the one nearest `prefer`.
    std::optional<Vec2> Nearest(const NavGrid& grid, const NavLayer& layer, Vec2 p, int maxCells,
                                std::optional<Vec2> prefer = std::nullopt) const;

private:
    std::optional<Vec2> NearestInPart(const NavGrid& grid, NavLayer& layer, Vec2 p, int32_t part,
                                      Vec2 prefer) const;
    void Pull(const NavGrid& grid, const NavLayer& layer, std::vector<Vec2>& points) const;
    void Tighten(const NavGrid& grid, const NavLayer& layer, std::vector<Vec2>& points);

    struct Node {
        float g = 0;
        int32_t parent = -1;
        uint32_t seen = 0, closed = 0; // search stamps
    };
    struct Entry {
        int32_t block, next; // next: the entry below it in its bucket, or -1
    };
    static constexpr float kBucketsPerBlock = 8;
    std::vector<Node> nodes_;
    std::vector<int32_t> buckets_; // per key step, the last entry pushed, or -1
    std::vector<Entry> entries_;
    std::vector<Vec2> chain_;
    // Outer corners this many blocks around a path corner are tried in its place.
    static constexpr int kCornerReach = 2;
    struct Try {
        float cost;
        Vec2 at;
    };
    std::vector<Try> tries_;
    uint32_t stamp_ = 0;
};
} // namespace isle
