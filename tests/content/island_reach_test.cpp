#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/island_layout.h"
#include "content/island_plan.h"
#include "game/combat/call_wave_zone.h"
#include "game/tutorial/tutorial_steps.h"

namespace isle {
namespace {
using content::CellPlan;
using content::GridPlace;
using content::SitePlan;
using RT = ResourceType;

// What makes each kind that is not gathered, by the building's identifier.
struct Maker {
    RT type;
    const char* building;
};
constexpr Maker kMakers[] = {{RT::Plank, "sawmill"},
                             {RT::Brick, "brickworks"},
                             {RT::Iron, "forge"},
                             {RT::Warrior, "warriors"},
                             {RT::Archer, "archers"}};

// The buildings the guide names, by identifier, in GuideBuilding's order.
constexpr const char* kGuideBuildingIds[kGuideBuildingCount] = {
    "sawmill",    "warriors",     "archers",      "brickworks",  "defensetower1",
    "university", "defensewall1", "defensewall2", "defensewall3"};

char SourceLetter(RT type) {
    switch (type) {
    case RT::Wood:
        return 'T';
    case RT::Apple:
        return 'A';
    case RT::Stone:
        return 'S';
    case RT::Ore:
        return 'O';
    default:
        return 0;
    }
}

// The island as a steady player leaves it at the end of a building phase: every cell
// and site that can open by then is opened, as often as one opening leads to the next.
struct Growth {
    std::set<std::pair<int, int>> cells;
    std::set<std::string> buildings;

    bool CellOpen(GridPlace p) const { return cells.count({p.column, p.row}) > 0; }
    bool Built(const char* id) const { return !id || buildings.count(id) > 0; }

    bool CanMake(RT type) const {
        if (const char letter = SourceLetter(type)) {
            for (const content::CellLayout& cell : content::StarterIsland())
                if (CellOpen({cell.column, cell.row}))
                    for (const char* row : cell.places)
                        if (std::string(row).find(letter) != std::string::npos) return true;
            return false;
        }
        for (const Maker& m : kMakers)
            if (m.type == type) return Built(m.building);
        return false;
    }
    bool CanPay(const content::Requirement (&list)[4]) const {
        for (const content::Requirement& r : list)
            if (r.count > 0 && !CanMake(r.type)) return false;
        return true;
    }
    bool CellOffered(const CellPlan& c, int wave) const {
        if (c.minWave > wave) return false;
        for (int k = 0; k < c.linkedCount; ++k)
            if (!CellOpen(c.linked[k])) return false;
        return Built(c.openedBuildings[0]) && Built(c.openedBuildings[1]);
    }
    bool SiteOffered(const SitePlan& s, int wave) const {
        if (s.minWave > wave || (s.afterUniversity && !Built("university"))) return false;
        for (int k = 0; k < s.cellCount; ++k)
            if (!CellOpen(s.cells[k])) return false;
        return Built(s.buildings[0]) && Built(s.buildings[1]) && Built(s.walls[0]) && Built(s.walls[1]);
    }

    void PlayPhase(int wave) {
        for (bool grew = true; grew;) {
            grew = false;
            for (const CellPlan& c : content::IslandCellPlans())
                // A raft stays as land once its wave is won, and is never offered before.
                if (!CellOpen(c.place) && (c.enemyWave >= 0 ? wave > c.enemyWave
                                                            : c.openFromStart || (CellOffered(c, wave) &&
                                                                                  CanPay(c.requirements)))) {
                    cells.insert({c.place.column, c.place.row});
                    grew = true;
                }
            for (const SitePlan& s : content::ConstructionSitePlans())
                if (!Built(s.id) && SiteOffered(s, wave) && CanPay(s.requirements)) {
                    buildings.insert(s.id);
                    grew = true;
                }
        }
    }
};

const CellPlan* TutorialCell(int number) {
    for (const CellPlan& c : content::IslandCellPlans())
        if (c.tutorialNumber == number) return &c;
    return nullptr;
}

// Each phase between waves, the island grows as far as it can; the guide's step at that
// phase must name something that has opened by then, and by the last phase nothing of the
// plan is left that no play can reach.
TEST(IslandReach, TheGuideAndEveryCellAndSiteCanBeReachedWaveByWave) {
    constexpr int kLastPhase = 4; // after the fourth wave the island is the player's
    Growth island;
    int wave = 0;
    island.PlayPhase(wave);
    for (size_t i = 0; i < TutorialSteps().size(); ++i) {
        const TutorialStep& step = TutorialSteps()[i];
        SCOPED_TRACE("guide step " + std::to_string(i) + " in the phase after wave " + std::to_string(wave));
        switch (step.waits) {
        case StepWaits::ResourceCount:
            EXPECT_TRUE(island.CanMake(step.resource));
            break;
        case StepWaits::BuildingOpen:
        case StepWaits::BuildingProducing:
        case StepWaits::SawmillBeforeSoldiers:
        case StepWaits::TroopsTraining:
            EXPECT_TRUE(island.Built(kGuideBuildingIds[static_cast<int>(step.building)]))
                << kGuideBuildingIds[static_cast<int>(step.building)];
            break;
        case StepWaits::CellOpen: {
            const CellPlan* cell = TutorialCell(step.amount);
            ASSERT_NE(cell, nullptr) << "no cell numbered " << step.amount;
            EXPECT_TRUE(island.CellOpen(cell->place)) << "cell " << step.amount;
            break;
        }
        case StepWaits::WaveWon:
            // The waves before it are won: the island moves on to the next phase.
            EXPECT_EQ(step.amount, wave + 1) << "the guide skips a wave";
            wave = step.amount;
            island.PlayPhase(wave);
            break;
        case StepWaits::EnemiesBeaten:
        case StepWaits::WaveTimer:
            break;
        }
    }
    for (; wave <= kLastPhase; ++wave)
        island.PlayPhase(wave);
    for (const CellPlan& c : content::IslandCellPlans())
        EXPECT_TRUE(island.CellOpen(c.place))
            << "cell " << c.place.column << "," << c.place.row << " never opens";
    for (const SitePlan& s : content::ConstructionSitePlans())
        EXPECT_TRUE(island.Built(s.id)) << s.name << " is never offered or never paid";
}
// Before each wave is called, its call zone stands wholly on land that is open by then.
TEST(IslandReach, EveryWavesCallZoneStandsOnLandOpenByThatWave) {
    Growth island;
    for (int wave = 0; wave < 4; ++wave) {
        island.PlayPhase(wave);
        const float z = content::kCallZoneStart.z + CallWaveZone::kStepPerWave * static_cast<float>(wave);
        const float x = content::kCallZoneStart.x;
        const Vec2 half = content::kCallZoneSize * 0.5f;
        for (const Vec2 corner : {Vec2{x - half.x, z - half.y}, Vec2{x + half.x, z - half.y},
                                  Vec2{x - half.x, z + half.y}, Vec2{x + half.x, z + half.y}}) {
            const GridPlace cell{static_cast<int>(std::floor(corner.x / content::kCellSize + 0.5f)),
                                 static_cast<int>(std::floor(corner.y / content::kCellSize + 0.5f))};
            EXPECT_TRUE(island.CellOpen(cell)) << "wave " << wave << ": the call zone reaches cell "
                                               << cell.column << "," << cell.row << ", closed then";
        }
    }
}
} // namespace
} // namespace isle
