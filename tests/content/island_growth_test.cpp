/*
 * Checks the cell and site plan against the starter layout, then plays the handing-over of
 * resources in the real game scene and reads the result back from disk. RealIsland carries the
 * second part: it opens storage on a folder, loads the game scene, and finds cells and building
 * sites by name. The growth test lets a first island pay for two cells and the sawmill, destroys
 * it, and builds a second one on the same folder. The temporary folder has to outlive both
 * islands.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/island_layout.h"
#include "content/island_plan.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using content::GridPlace;

bool Planned(GridPlace p) {
    const auto plans = content::IslandCellPlans();
    return std::any_of(plans.begin(), plans.end(), [&](const content::CellPlan& c) { return c.place == p; });
}

TEST(IslandPlan, EveryCellOfTheIslandIsPlannedAndEveryLinkLeadsToAPlannedCell) {
    const auto plans = content::IslandCellPlans();
    // A default GroundCellsData shows how many open flags there are; a plan with more cells would
    // have some without a flag.
    ASSERT_LE(plans.size(), GroundCellsData{}.CellIsOpen.size());
    for (const content::CellLayout& cell : content::StarterIsland()) {
        const auto plan = std::find_if(plans.begin(), plans.end(), [&](const content::CellPlan& c) {
            return c.place == GridPlace{cell.column, cell.row};
        });
        ASSERT_NE(plan, plans.end()) << cell.column << "," << cell.row;
        EXPECT_EQ(plan->openFromStart, cell.openFromStart) << cell.column << "," << cell.row;
    }
    for (const content::CellPlan& plan : plans) {
        SCOPED_TRACE(std::to_string(plan.place.column) + "," + std::to_string(plan.place.row));
        // Land open from the start and enemy cells (enemyWave of 0 or more) are not paid for, so
        // the rules on links, neighbour and price hold for the remaining cells alone.
        if (plan.openFromStart || plan.enemyWave >= 0) continue;
        EXPECT_GT(plan.linkedCount, 0) << "a closed cell without links is never offered";
        for (int k = 0; k < plan.linkedCount; ++k)
            EXPECT_TRUE(Planned(plan.linked[k]));
        EXPECT_TRUE(Planned(plan.from));
        // Only the first requirement has to ask for something; the other slots may stay at zero.
        EXPECT_GT(plan.requirements[0].count, 0);
    }
    for (const content::SitePlan& site : content::ConstructionSitePlans())
        for (int k = 0; k < site.cellCount; ++k)
            EXPECT_TRUE(Planned(site.cells[k])) << site.name;
}

// The real island on a data folder, resources handed over by calling the zones directly.
struct RealIsland {
    Engine engine;
    explicit RealIsland(const std::string& folder, bool testMode = false) {
        // Storage opens before the scene loads, so that what the scene restores comes from this
        // folder.
        engine.GetStorage().Open(folder);
        content::RegisterScenes(engine, {.testMode = testMode});
        engine.LoadScene(content::kGameScene);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 frames, even if the product lands
        // just under 36.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(1.0f / 60.0f);
    }
    GroundCell* Cell(const std::string& name) {
        for (GroundCell* c : GroundController::Instance->GroundCellsList)
            if (c->Object().name == name) return c;
        return nullptr;
    }
    BuildingProccess* Site(const std::string& name) {
        // Gives null both when no object has the name and when the object has no BuildingProccess.
        SceneObject* o = engine.GetScene().FindObject(name);
        return o ? o->GetComponent<BuildingProccess>() : nullptr;
    }
};

TEST(IslandGrowth, HandedOverCellsOpenAreSavedAndStartOpenNextTime) {
    testing::TempFolder temp;
    {
        RealIsland island(temp.Path());
        GameController::Instance->Data.ResourceCountList.fill(100);
        GameController::Instance->Data.Wave = 2; // both rings up to the second are offered
        island.Run(0.6f);
        GroundCell* north = island.Cell("Cell -1,2");
        GroundCell* west = island.Cell("Cell -2,1");
        BuildingProccess* sawmill = island.Site("SawmillBuildingProccess");
        ASSERT_TRUE(north && west && sawmill);
        ASSERT_TRUE(north->IsOffered());
        ASSERT_TRUE(west->IsOffered());
        ASSERT_TRUE(sawmill->IsOffered());
        ASSERT_FALSE(island.Site("WarriorsBuildingProccess")->IsOffered());
        // All three draw on the same stock at once, so the 100 of each kind set above has to cover
        // the three prices together.
        sawmill->StartGettingResourcesFromPlayer();
        north->StartGettingResourcesFromPlayer();
        west->StartGettingResourcesFromPlayer();
        island.Run(4);
        EXPECT_TRUE(north->Data.IsOpen);
        EXPECT_TRUE(west->Data.IsOpen);
        EXPECT_TRUE(sawmill->IsDone());
        EXPECT_TRUE(island.Site("WarriorsBuildingProccess")->IsOffered()) << "it waits for the sawmill";
        EXPECT_FALSE(island.Cell("Cell -2,2")->IsOffered()) << "the third ring waits for wave 3";
        // The counters on screen follow what was handed over.
        const auto& held = GameController::Instance->Data.ResourceCountList;
        ASSERT_TRUE(ResourceUI::Instance);
        ASSERT_GE(ResourceUI::Instance->LastResourceCount.size(), 4u);
        // Proves that something was paid; without it the comparison below could pass on counters
        // that never moved.
        EXPECT_LT(held[0], 100);
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(ResourceUI::Instance->LastResourceCount[kind], held[kind]) << kind;
    }
    // Neither wave nor resources are set this time, so any cell found open beyond the starting
    // land comes from the folder.
    RealIsland again(temp.Path());
    again.Run(0.6f);
    EXPECT_TRUE(again.Cell("Cell -1,2")->Data.IsOpen);
    // The flag in Data is not enough: the land itself must be shown and its blocker hidden.
    EXPECT_TRUE(again.Cell("Cell -1,2")->_islandCell->ActiveSelf());
    EXPECT_FALSE(again.Cell("Cell -1,2")->_islandMeshBlocker->ActiveSelf());
    EXPECT_TRUE(again.Cell("Cell -2,1")->Data.IsOpen);
    // Nobody paid for this cell, so a load that simply opened everything would fail here.
    EXPECT_FALSE(again.Cell("Cell 1,2")->Data.IsOpen);
    // The sawmill's record says it stands: its site stays built and what waits for it shows.
    EXPECT_TRUE(again.Site("SawmillBuildingProccess")->IsDone());
    EXPECT_FALSE(again.Site("SawmillBuildingProccess")->IsOffered());
    EXPECT_TRUE(again.Site("WarriorsBuildingProccess")->IsOffered());
}
} // namespace
} // namespace isle
