#pragma once
#include <span>
#include <string_view>

#include "game/core/resource_type.h"
#include "platform/core/math.h"

namespace isle::content {
// How the island grows: what every closed cell and every construction site asks for, and
// what it waits for. Cells are named by their place on the island grid (column along +x,
// row along +z, cell (0, 0) on the world origin).

struct GridPlace {
    int column = 0, row = 0;
    bool operator==(const GridPlace&) const = default;
};

struct Requirement {
    ResourceType type = ResourceType::Wood;
    int count = 0; // 0 ends the list
};

struct CellPlan {
    GridPlace place;
    bool openFromStart = false;
    // Must all be open first; the cell is opened from the `from` side.
    GridPlace linked[3];
    int linkedCount = 0;
    GridPlace from;
    Requirement requirements[4];
    int minWave = 0;
};

struct SitePlan {
    const char* name;
    // On the ground, in world units.
    Vec3 position;
    Vec2 outline; // the building's footprint
    Requirement requirements[4];
    // Cells that must be open before the site shows.
    GridPlace cells[2];
    int cellCount = 0;
    int minWave = 0;
};

// In the ground controller's order: the index is the cell's slot in the saved island
// record, so new cells only ever go at the end.
std::span<const CellPlan> IslandCellPlans();
std::span<const SitePlan> ConstructionSitePlans();
} // namespace isle::content
