/*
 * Checks the tutorial's steps against the island plan, first on paper and then in the built scene.
 * PlanWalk keeps the waves won, the buildings standing and the cells open; the first test moves it
 * through the steps in order, asking before each change whether the plan permits it. The second
 * test builds the real island scene and compares the guide's buildings, cells and arrows with the
 * same plans. A change to the plan or to the order of the steps can therefore break either test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/island_plan.h"
#include "content/tutorial_guide.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/reward_chest.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/openable_building.h"
#include "game/tutorial/guide_arrow.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

namespace isle::content {
namespace {
// A player who does what the guide asks, step by step, as far as the island plan lets them:
// each step must be possible with what the steps before it opened and built (and with the
// buildings the guide never points at, built as soon as the plan allows).
struct PlanWalk {
    // Counts the waves won so far, which also makes it the zero-based index of the wave that comes
    // next.
    int wave = 0;
    std::set<std::string> built;
    // Runs parallel to IslandCellPlans(): open[i] belongs to the cell plan at index i, so entries
    // must not be reordered or skipped.
    std::vector<bool> open;

    PlanWalk() {
        for (const CellPlan& cell : IslandCellPlans())
            open.push_back(cell.openFromStart);
    }
    // A place that no cell of the plan occupies counts as closed, so anything linked to it stays
    // out of reach.
    bool IsOpen(GridPlace place) const {
        const auto cells = IslandCellPlans();
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].place == place) return open[i];
        return false;
    }
    // A null id means nothing is asked for. The plans' id arrays can therefore be checked slot by
    // slot, unused slots included.
    bool Built(const char* id) const { return !id || built.count(id) > 0; }
    // Made goods come only from the building that makes them.
    bool CanPay(const Requirement (&list)[4]) const {
        for (const Requirement& r : list) {
            // The first entry without a positive count ends the list; whatever follows it is not
            // looked at.
            if (r.count <= 0) break;
            // Only planks, bricks and iron are tied to a building. Every other type is taken as
            // obtainable from the start, and the amounts asked for are not weighed.
            if (r.type == ResourceType::Plank && !Built("sawmill")) return false;
            if (r.type == ResourceType::Brick && !Built("brickworks")) return false;
            if (r.type == ResourceType::Iron && !Built("forge")) return false;
        }
        return true;
    }
    // Offering needs all of it at once: every linked cell open, every listed building standing,
    // enough waves won and payable goods. It changes nothing; the caller marks the cell open.
    bool CanOffer(size_t i) const {
        const CellPlan& cell = IslandCellPlans()[i];
        for (int k = 0; k < cell.linkedCount; ++k)
            if (!IsOpen(cell.linked[k])) return false;
        for (const char* id : cell.openedBuildings)
            if (!Built(id)) return false;
        return cell.minWave <= wave && CanPay(cell.requirements);
    }
    // Follows the same pattern as CanOffer, with walls and the university as further conditions. A
    // site already built still passes, which is harmless because `built` is a set.
    bool CanBuild(const SitePlan& site) const {
        for (int k = 0; k < site.cellCount; ++k)
            if (!IsOpen(site.cells[k])) return false;
        for (const char* id : site.buildings)
            if (!Built(id)) return false;
        for (const char* id : site.walls)
            if (!Built(id)) return false;
        if (site.afterUniversity && !Built("university")) return false;
        return site.minWave <= wave && CanPay(site.requirements);
    }
    // The wave that comes next can be called once the building that makes it available stands.
    bool Callable() const {
        static const char* const kMakers[] = {"warriors", "archers", "defensetower1", "defensewall3"};
        // The range check comes first, so kMakers is never read past its four entries. With no
        // wave won, "warriors" must stand; after three, "defensewall3".
        return wave < 4 && Built(kMakers[wave]);
    }
    // Makes a single pass in plan order. A site that depends on one listed after it is not built
    // until the next call, which comes before the next step.
    void BuildWhatTheGuideLeavesOut() {
        for (const SitePlan& site : ConstructionSitePlans()) {
            bool guided = false;
            // Turning the site's id into a std::string makes this compare the text and not the two
            // pointers.
            for (int b = 0; b < kGuideBuildingCount; ++b)
                guided = guided || GuideBuildingId(static_cast<GuideBuilding>(b)) == std::string(site.id);
            if (!guided && CanBuild(site)) built.insert(site.id);
        }
    }
};

// Gives the plan index of the cell with this tutorial number, or -1 both when no cell has it and
// when several do, so a duplicate number fails like a missing one.
int PlanIndexOfTutorialCell(int number) {
    const auto cells = IslandCellPlans();
    int found = -1, count = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].tutorialNumber == number) {
            found = static_cast<int>(i);
            ++count;
        }
    return count == 1 ? found : -1;
}

TEST(TutorialPlan, EveryStepIsReachableInOrderOnTheIslandPlan) {
    PlanWalk walk;
    const auto steps = TutorialSteps();
    for (int k = 0; k < kTutorialStepCount; ++k) {
        const TutorialStep& step = steps[k];
        // Runs before every step, so buildings unlocked by the previous step already count for
        // this one.
        walk.BuildWhatTheGuideLeavesOut();
        const char* id = GuideBuildingId(step.building);
        switch (step.waits) {
        // Gathering depends on nothing that the walk keeps track of, so there is nothing to check
        // or change.
        case StepWaits::ResourceCount:
            break;
        case StepWaits::BuildingOpen: {
            const SitePlan* site = SitePlanOf(id);
            ASSERT_NE(site, nullptr) << "step " << k << ": no site builds " << id;
            ASSERT_TRUE(walk.CanBuild(*site)) << "step " << k << ": " << id << " cannot be built yet";
            walk.built.insert(id);
            break;
        }
        case StepWaits::SawmillBeforeSoldiers: {
            ASSERT_TRUE(walk.Built("sawmill")) << k;
            // The soldier building must not be able to stand before the sawmill made
            // something, or this step could never hold.
            const SitePlan* soldiers = SitePlanOf("warriors");
            ASSERT_NE(soldiers, nullptr);
            // Planks in the price are enough, because CanPay accepts them only once the sawmill
            // stands.
            const bool asksForPlanks = std::any_of(
                std::begin(soldiers->requirements), std::end(soldiers->requirements),
                [](const Requirement& r) { return r.count > 0 && r.type == ResourceType::Plank; });
            EXPECT_TRUE(asksForPlanks) << "the soldier building could be built before the sawmill produced";
            break;
        }
        case StepWaits::BuildingProducing:
        case StepWaits::TroopsTraining:
            ASSERT_TRUE(walk.Built(id)) << "step " << k << ": " << id;
            break;
        case StepWaits::EnemiesBeaten:
        case StepWaits::WaveTimer:
            ASSERT_TRUE(walk.Callable()) << "step " << k << ": wave " << walk.wave;
            break;
        case StepWaits::WaveWon:
            // Waves must be won one by one: a step with amount 2 is accepted only when exactly one
            // wave has been won.
            ASSERT_EQ(walk.wave, step.amount - 1) << k;
            ASSERT_TRUE(walk.Callable()) << "step " << k << ": wave " << walk.wave;
            walk.wave = step.amount;
            // The won wave's enemy cell stays as land.
            for (size_t i = 0; i < IslandCellPlans().size(); ++i)
                if (IslandCellPlans()[i].enemyWave == step.amount - 1) walk.open[i] = true;
            break;
        case StepWaits::CellOpen: {
            const int i = PlanIndexOfTutorialCell(step.amount);
            // Must stop the test here, since -1 cast to size_t below would become a huge index.
            ASSERT_GE(i, 0) << "tutorial cell " << step.amount << " is not exactly one cell of the plan";
            ASSERT_TRUE(walk.CanOffer(static_cast<size_t>(i)))
                << "step " << k << ": tutorial cell " << step.amount << " cannot be offered yet";
            walk.open[static_cast<size_t>(i)] = true;
            break;
        }
        }
    }
}

TEST(TutorialPlan, TheIslandSceneGivesEveryStepItsBuildingCellAndArrow) {
    testing::LogCapture quiet;
    Engine engine;
    engine.RegisterScene("Island", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Island");
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->_arrows.size(), static_cast<size_t>(kTutorialStepCount));
    // Each guide building is the one its site builds (a site whose building the island
    // does not carry yet leaves its step waiting).
    for (int b = 0; b < kGuideBuildingCount; ++b) {
        const GuideBuilding building = static_cast<GuideBuilding>(b);
        const SitePlan* plan = SitePlanOf(GuideBuildingId(building));
        ASSERT_NE(plan, nullptr) << GuideBuildingId(building);
        const SceneObject* siteObject = engine.GetScene().FindObject(plan->name);
        ASSERT_NE(siteObject, nullptr) << plan->name;
        const BuildingProccess* site = siteObject->GetComponent<BuildingProccess>();
        ASSERT_NE(site, nullptr) << plan->name;
        // Takes the first of the site's four building pointers that is set. If none is, the result
        // is null and the guide has to answer null as well.
        const OpenableBuilding* built = site->_openedBuilding ? site->_openedBuilding
                                        : site->_openedTower  ? site->_openedTower
                                        : site->_openedWall   ? site->_openedWall
                                                              : site->_openedUniversity;
        EXPECT_EQ(guide->Building(building), built) << GuideBuildingId(building);
        // For these buildings null is not accepted, so matching the guide with nothing on both
        // sides does not pass.
        if (IsConversion(building) || building == GuideBuilding::University) {
            EXPECT_NE(built, nullptr) << GuideBuildingId(building);
        }
    }
    const auto plans = IslandCellPlans();
    // Tutorial cells are numbered from 1, unlike the plan's indices.
    for (int n = 1; n <= kGuideCellCount; ++n) {
        const GroundCell* cell = guide->Cell(n);
        ASSERT_NE(cell, nullptr) << "tutorial cell " << n;
        // Columns are 10 units apart, so a cell in column 3 must stand at x = 30.
        EXPECT_EQ(plans[static_cast<size_t>(PlanIndexOfTutorialCell(n))].place.column * 10.0f,
                  cell->GetTransform().Position().x)
            << n;
    }
    // Every arrow over something, but the war's while the island has no call zone.
    const bool war = engine.GetScene().Find<CallWaveZone>() != nullptr;
    for (int k = 0; k < kTutorialStepCount; ++k) {
        const SceneObject* arrow = guide->_arrows[k];
        ASSERT_NE(arrow, nullptr) << k;
        const GuideArrow* follow = arrow->GetComponent<GuideArrow>();
        ASSERT_NE(follow, nullptr) << k;
        const StepWaits waits = TutorialSteps()[k].waits;
        const bool warStep =
            waits == StepWaits::EnemiesBeaten || waits == StepWaits::WaveTimer || waits == StepWaits::WaveWon;
        // Only steps that wait for a building to open can lack one here; for all other kinds this
        // is true.
        const bool hasBuilding =
            waits != StepWaits::BuildingOpen || guide->Building(TutorialSteps()[k].building);
        if ((warStep && !war) || !hasBuilding) continue;
        EXPECT_NE(follow->target, nullptr) << "the arrow of step " << k << " stands over nothing";
        // The target is tested again because a failed EXPECT_NE lets the test go on, and a null
        // target would be dereferenced.
        if (waits == StepWaits::WaveWon && follow->target) {
            EXPECT_NE(follow->target->Object().GetComponent<RewardChest>(), nullptr)
                << "the arrow of step " << k << " is not over the won wave's chest";
        }
    }
}
} // namespace
} // namespace isle::content
