#pragma once
#include <span>
#include <string_view>

#include "game/core/resource_type.h"
#include "platform/core/math.h"

namespace isle::content {
// How the island grows: what every closed cell and every construction site asks for, and
// what it waits for. Cells are named by their place on the island grid (column along +x,
// row along +z, cell (0, 0) on the world origin).
//
// The waves come from +z: each wave's enemy cell docks on the front column (0, 2), (0, 3),
// ... and stays as land once the wave is won, and the wave call zone moves 7.2 units along
// +z after every won wave, so the lane CallZoneLane() stays clear of buildings and
// delivery zones.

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
    // Buildings (by identifier) that must stand before the cell is offered.
    const char* openedBuildings[2] = {};
    // The guide's cells are numbered 1 to 10 in the order it leads to them; 0: not one.
    int tutorialNumber = 0;
    // An enemy cell: the wave it sails in with (never offered for deliveries); -1: not one.
    int enemyWave = -1;
};

enum class BuildingKind { Sawmill, Barracks, ArcheryRange, Brickworks, Forge, University, Tower, Wall };

struct SitePlan {
    const char* name; // the site's object
    BuildingKind kind;
    // The building's record in the save store; "warriors", "archers" and "defensewall3"
    // mean something to the game's code.
    const char* id;
    // On the ground, in world units; the building's front, where its zones are, faces -z.
    Vec3 position;
    Vec2 outline; // the building's footprint
    Requirement requirements[4];
    // What must be open before the site shows: cells, conversion buildings and walls (by
    // identifier) and the university.
    GridPlace cells[2];
    int cellCount = 0;
    const char* buildings[2] = {};
    const char* walls[2] = {};
    bool afterUniversity = false;
    int minWave = 0;
};

// A rectangle on the ground (x and z from min to max).
struct GroundArea {
    Vec2 min, max;
};

// In the ground controller's order: the index is the cell's slot in the saved island
// record, so new cells only ever go at the end.
std::span<const CellPlan> IslandCellPlans();
std::span<const SitePlan> ConstructionSitePlans();
const SitePlan* SitePlanOf(std::string_view id);
// Where the wave call zone walks from wave to wave: open land from the starting island
// toward +z, kept clear of buildings and delivery zones.
GroundArea CallZoneLane();
// Where the wave call zone stands before the first wave; each won wave moves it along +z.
inline constexpr Vec3 kCallZoneStart{-5, 0, 1};
inline constexpr Vec2 kCallZoneSize{3, 3};
// A clear spot on the starting island left for the shop's stand.
GroundArea ShopStandSpot();
// Where the site's delivery zone (and later the building's interaction zone) lies, in
// front of the building.
Vec3 SiteZoneCentre(const SitePlan& site);
inline constexpr Vec2 kSiteZoneSize{2.5f, 2};
} // namespace isle::content
