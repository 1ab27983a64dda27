/*
 * Fences the island by checking the four neighbours of each cell and putting an invisible blocker
 * wherever no cell lies. Sides shared by two listed cells stay free, so the list must hold closed
 * cells too, or walls would stand where they later open.
 */
#include "content/island_edge.h"

#include <algorithm>
#include <string>

#include "content/island_layout.h"
#include "platform/core/scene.h"
#include "platform/navigation/blocker.h"

namespace isle::content {
namespace {
constexpr float kWallThickness = 1;
constexpr float kWallHeight = 4;
} // namespace

SceneObject* BuildIslandEdge(Scene& scene, std::span<const GridPlace> cells) {
    SceneObject* edge = scene.CreateObject("IslandEdge");
    const auto isCell = [&](GridPlace p) { return std::find(cells.begin(), cells.end(), p) != cells.end(); };
    constexpr GridPlace kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Half a cell plus half a wall puts the wall's inner face exactly on the cell's border.
    const float offset = kCellSize * 0.5f + kWallThickness * 0.5f;
    // A wall thick enough past both ends closes the outer corners.
    const float length = kCellSize + 2 * kWallThickness;
    for (const GridPlace& cell : cells)
        for (const GridPlace& side : kSides) {
            if (isCell({cell.column + side.column, cell.row + side.row})) continue;
            SceneObject* wall = scene.CreateObject(
                "EdgeWall " + std::to_string(cell.column) + "," + std::to_string(cell.row), &edge->transform);
            wall->transform.SetLocalPosition({cell.column * kCellSize + side.column * offset, 0,
                                              cell.row * kCellSize + side.row * offset});
            const Vec3 size = side.column != 0 ? Vec3{kWallThickness, kWallHeight, length}
                                               : Vec3{length, kWallHeight, kWallThickness};
            // The centre height works out at 1, so the wall reaches from -1 to 3.
            AddBlocker(*wall, {0, kWallHeight * 0.5f - 1, 0}, size);
        }
    return edge;
}
} // namespace isle::content
