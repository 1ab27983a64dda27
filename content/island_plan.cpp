#include "content/island_plan.h"

namespace isle::content {
namespace {
using RT = ResourceType;

// The first ring hugs the starting island and asks for what grows on it; the second needs
// the first and a won wave or two.
constexpr CellPlan kCells[] = {
    // The starting island.
    {.place = {-1, 0}, .openFromStart = true},
    {.place = {0, 0}, .openFromStart = true},
    {.place = {1, 0}, .openFromStart = true},
    {.place = {-1, 1}, .openFromStart = true},
    {.place = {0, 1}, .openFromStart = true},
    {.place = {1, 1}, .openFromStart = true},
    // First ring.
    {.place = {0, 2},
     .linked = {{0, 1}},
     .linkedCount = 1,
     .from = {0, 1},
     .requirements = {{RT::Wood, 10}, {RT::Stone, 5}}},
    {.place = {-1, 2},
     .linked = {{-1, 1}},
     .linkedCount = 1,
     .from = {-1, 1},
     .requirements = {{RT::Wood, 12}, {RT::Apple, 4}}},
    {.place = {1, 2},
     .linked = {{1, 1}},
     .linkedCount = 1,
     .from = {1, 1},
     .requirements = {{RT::Stone, 10}, {RT::Ore, 4}}},
    {.place = {-2, 1},
     .linked = {{-1, 1}},
     .linkedCount = 1,
     .from = {-1, 1},
     .requirements = {{RT::Wood, 15}}},
    {.place = {2, 1},
     .linked = {{1, 1}},
     .linkedCount = 1,
     .from = {1, 1},
     .requirements = {{RT::Stone, 12}, {RT::Wood, 6}}},
    {.place = {0, -1},
     .linked = {{0, 0}},
     .linkedCount = 1,
     .from = {0, 0},
     .requirements = {{RT::Apple, 8}, {RT::Wood, 8}}},
    // Second ring.
    {.place = {-2, 2},
     .linked = {{-2, 1}, {-1, 2}},
     .linkedCount = 2,
     .from = {-1, 2},
     .requirements = {{RT::Wood, 20}, {RT::Stone, 10}},
     .minWave = 1},
    {.place = {2, 2},
     .linked = {{2, 1}, {1, 2}},
     .linkedCount = 2,
     .from = {1, 2},
     .requirements = {{RT::Stone, 20}, {RT::Ore, 10}},
     .minWave = 1},
    {.place = {0, 3},
     .linked = {{0, 2}},
     .linkedCount = 1,
     .from = {0, 2},
     .requirements = {{RT::Wood, 25}, {RT::Stone, 15}, {RT::Ore, 5}},
     .minWave = 2},
    // Opened from the corner it shares with the starting island.
    {.place = {1, -1},
     .linked = {{0, -1}, {1, 0}},
     .linkedCount = 2,
     .from = {0, 0},
     .requirements = {{RT::Ore, 12}, {RT::Stone, 12}},
     .minWave = 1},
};

constexpr SitePlan kSites[] = {
    {.name = "SawmillBuildingProccess",
     .position = {-3, 0, -2},
     .outline = {3, 3},
     .requirements = {{RT::Wood, 12}, {RT::Stone, 6}}},
    {.name = "WarriorsBuildingProccess",
     .position = {3, 0, 20},
     .outline = {3, 3},
     .requirements = {{RT::Wood, 15}, {RT::Apple, 8}, {RT::Stone, 8}},
     .cells = {{0, 2}},
     .cellCount = 1},
    {.name = "ForgeBuildingProccess",
     .position = {2, 0, -7.5f},
     .outline = {3, 3},
     .requirements = {{RT::Stone, 15}, {RT::Ore, 10}},
     .cells = {{0, -1}},
     .cellCount = 1},
};
} // namespace

std::span<const CellPlan> IslandCellPlans() {
    return kCells;
}
std::span<const SitePlan> ConstructionSitePlans() {
    return kSites;
}
} // namespace isle::content
