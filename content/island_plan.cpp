#include "content/island_plan.h"

#include <algorithm>

namespace isle::content {
namespace {
using RT = ResourceType;
using BK = BuildingKind;

// The starting island carries the first buildings; its closed neighbours open from the
// first won wave on, one ring after another, in the order the guide leads to them:
// cells 1-4 from wave 1, 5-6 from wave 2, 7-10 from wave 3. Each links only to land that
// is open or openable by then.
constexpr CellPlan kCells[] = {
    // The starting island.
    {.place = {-1, 0}, .openFromStart = true},
    {.place = {0, 0}, .openFromStart = true},
    {.place = {1, 0}, .openFromStart = true},
    {.place = {-1, 1}, .openFromStart = true},
    {.place = {0, 1}, .openFromStart = true},
    {.place = {1, 1}, .openFromStart = true},
    // First ring.
    // The front: the first wave's enemy cell docks here, north of the starting island.
    {.place = {0, 2}, .enemyWave = 0},
    {.place = {-1, 2},
     .linked = {{-1, 1}},
     .linkedCount = 1,
     .from = {-1, 1},
     .requirements = {{RT::Wood, 12}, {RT::Apple, 4}},
     .minWave = 1,
     .tutorialNumber = 2},
    {.place = {1, 2},
     .linked = {{1, 1}},
     .linkedCount = 1,
     .from = {1, 1},
     .requirements = {{RT::Stone, 10}, {RT::Ore, 4}},
     .minWave = 1,
     .tutorialNumber = 3},
    {.place = {-2, 1},
     .linked = {{-1, 1}},
     .linkedCount = 1,
     .from = {-1, 1},
     .requirements = {{RT::Wood, 15}, {RT::Plank, 4}},
     .minWave = 2,
     .tutorialNumber = 5},
    {.place = {2, 1},
     .linked = {{1, 1}},
     .linkedCount = 1,
     .from = {1, 1},
     .requirements = {{RT::Stone, 12}, {RT::Wood, 6}},
     .minWave = 2,
     .tutorialNumber = 6},
    {.place = {0, -1},
     .linked = {{0, 0}},
     .linkedCount = 1,
     .from = {0, 0},
     .requirements = {{RT::Apple, 8}, {RT::Wood, 8}},
     .minWave = 1,
     .tutorialNumber = 4},
    // Second ring.
    {.place = {-2, 2},
     .linked = {{-2, 1}, {-1, 2}},
     .linkedCount = 2,
     .from = {-1, 2},
     .requirements = {{RT::Wood, 20}, {RT::Stone, 10}},
     .minWave = 3,
     .tutorialNumber = 7},
    {.place = {2, 2},
     .linked = {{2, 1}, {1, 2}},
     .linkedCount = 2,
     .from = {1, 2},
     .requirements = {{RT::Stone, 15}, {RT::Ore, 8}},
     .minWave = 3,
     .tutorialNumber = 8},
    {.place = {0, 3}, .enemyWave = 1},
    // Opened from the corner it shares with the starting island.
    {.place = {1, -1},
     .linked = {{0, -1}, {1, 0}},
     .linkedCount = 2,
     .from = {1, 0},
     .requirements = {{RT::Ore, 12}, {RT::Stone, 12}},
     .minWave = 3,
     .tutorialNumber = 10},
    // Further out on the front, one cell a wave.
    {.place = {0, 4}, .enemyWave = 2},
    {.place = {0, 5}, .enemyWave = 3},
    // The guide's first and ninth cells, off the front column the rafts dock on.
    {.place = {2, 0},
     .linked = {{1, 0}},
     .linkedCount = 1,
     .from = {1, 0},
     .requirements = {{RT::Wood, 10}, {RT::Stone, 5}},
     .minWave = 1,
     .tutorialNumber = 1},
    {.place = {-2, 3},
     .linked = {{-2, 2}},
     .linkedCount = 1,
     .from = {-2, 2},
     .requirements = {{RT::Wood, 18}, {RT::Stone, 10}, {RT::Ore, 4}},
     .minWave = 3,
     .tutorialNumber = 9},
};

// The sawmill stands from the start; "warriors" once the sawmill is open (paid partly in
// planks, so the sawmill has worked before it can stand); "archers" in wave 1; the
// brickworks in wave 2 and the tower after it (a tower built earlier would never make
// wave 2 callable); the university in wave 3, then the walls one after another.
constexpr SitePlan kSites[] = {
    {.name = "SawmillBuildingProccess",
     .kind = BK::Sawmill,
     .id = "sawmill",
     .position = {-11, 0, 1},
     .outline = {3.5f, 3.5f},
     .requirements = {{RT::Wood, 8}}},
    {.name = "WarriorsBuildingProccess",
     .kind = BK::Barracks,
     .id = "warriors",
     .position = {2.5f, 0, 2},
     .outline = {3.5f, 3.5f},
     .requirements = {{RT::Plank, 3}, {RT::Wood, 8}},
     .buildings = {"sawmill"}},
    {.name = "ArchersBuildingProccess",
     .kind = BK::ArcheryRange,
     .id = "archers",
     .position = {11, 0, 2},
     .outline = {3.5f, 3.5f},
     .requirements = {{RT::Plank, 6}, {RT::Stone, 8}},
     .minWave = 1},
    {.name = "ForgeBuildingProccess",
     .kind = BK::Forge,
     .id = "forge",
     .position = {9, 0, 9.5f},
     .outline = {3.5f, 3.5f},
     .requirements = {{RT::Plank, 6}, {RT::Stone, 10}},
     .minWave = 1},
    {.name = "BrickworksBuildingProccess",
     .kind = BK::Brickworks,
     .id = "brickworks",
     .position = {20, 0, 9.5f},
     .outline = {3.5f, 3.5f},
     .requirements = {{RT::Plank, 8}, {RT::Stone, 12}},
     .cells = {{2, 1}},
     .cellCount = 1,
     .minWave = 2},
    {.name = "TowerBuildingProccess",
     .kind = BK::Tower,
     .id = "defensetower1",
     .position = {3.5f, 0, 18},
     .outline = {2.5f, 2.5f},
     .requirements = {{RT::Brick, 8}, {RT::Plank, 6}, {RT::Stone, 6}},
     .cells = {{0, 2}},
     .cellCount = 1,
     .buildings = {"brickworks"},
     .minWave = 2},
    {.name = "UniversityBuildingProccess",
     .kind = BK::University,
     .id = "university",
     .position = {-20, 0, 9.5f},
     .outline = {4, 4},
     .requirements = {{RT::Brick, 10}, {RT::Plank, 10}, {RT::Iron, 5}},
     .cells = {{-2, 1}},
     .cellCount = 1,
     .minWave = 3},
    {.name = "Wall1BuildingProccess",
     .kind = BK::Wall,
     .id = "defensewall1",
     .position = {-10, 0, 22.5f},
     .outline = {6, 1},
     .requirements = {{RT::Brick, 5}, {RT::Iron, 2}},
     .cells = {{-1, 2}},
     .cellCount = 1,
     .afterUniversity = true,
     .minWave = 3},
    {.name = "Wall2BuildingProccess",
     .kind = BK::Wall,
     .id = "defensewall2",
     .position = {10, 0, 22.5f},
     .outline = {6, 1},
     .requirements = {{RT::Brick, 5}, {RT::Iron, 2}},
     .cells = {{1, 2}},
     .cellCount = 1,
     .walls = {"defensewall1"},
     .minWave = 3},
    {.name = "Wall3BuildingProccess",
     .kind = BK::Wall,
     .id = "defensewall3",
     .position = {0, 0, 21},
     .outline = {6, 1},
     .requirements = {{RT::Brick, 6}, {RT::Iron, 3}},
     .cells = {{0, 2}},
     .cellCount = 1,
     .walls = {"defensewall1", "defensewall2"},
     .minWave = 3},
};

// In front of each building the site's zone and then the building's interaction zone.
constexpr float kZoneGap = 1.3f;
} // namespace

std::span<const CellPlan> IslandCellPlans() {
    return kCells;
}
std::span<const SitePlan> ConstructionSitePlans() {
    return kSites;
}

const SitePlan* SitePlanOf(std::string_view id) {
    const auto found =
        std::find_if(std::begin(kSites), std::end(kSites), [&](const SitePlan& s) { return s.id == id; });
    return found == std::end(kSites) ? nullptr : &*found;
}

GroundArea CallZoneLane() {
    // Between the west and middle columns, from the starting island's near half to the
    // first ring.
    return {{-6.5f, -1}, {-3.5f, 25}};
}

GroundArea ShopStandSpot() {
    return {{4.3f, -5}, {7.3f, -2}};
}

Vec3 SiteZoneCentre(const SitePlan& site) {
    return site.position + Vec3{0, 0, -site.outline.y * 0.5f - kZoneGap};
}
} // namespace isle::content
