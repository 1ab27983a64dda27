#pragma once
#include <optional>
#include <vector>

#include "platform/navigation/nav_layer.h"

namespace isle {
// Shortest paths on one layer, in grid coordinates. A search over the layer's rectangles
// finds which borders to cross; the way through them is then pulled tight.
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
    // Which borders the way crosses, from the start's region to the goal's; false when the
    // goal's region is not reached.
    bool Corridor(NavRegions& regions, int32_t from, int32_t to, Vec2 start, Vec2 goal);
    // The shortest line through the corridor's borders.
    void Funnel(const NavRegions& regions, Vec2 start, Vec2 goal, std::vector<Vec2>& points);

    struct Node {
        float g = 0, way = 0;             // from the start; the whole way through here
        Vec2 at{0, 0};                    // where the way enters the region
        int32_t parent = -1, portal = -1; // the region it came from, through which of its portals
        uint32_t seen = 0, closed = 0;    // search stamps
    };
    struct Open {
        float f;
        int32_t region;
        bool operator<(const Open& o) const { return f > o.f; } // lowest first off the heap
    };
    std::vector<Node> nodes_;
    std::vector<Open> open_;
    std::vector<int32_t> corridor_; // regions from the goal's back to the start's
    struct Gate {
        Vec2 left, right; // as seen walking through
    };
    std::vector<Gate> gates_;
    uint32_t stamp_ = 0;
};
} // namespace isle
