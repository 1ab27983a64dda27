/*
 * Plays the game scene in process with the building bot and checks what it asks to gather, which
 * cells it opens and which sites it finishes. A test sets the resource counts through the
 * GameController singleton, then Run alternates feeding the bot with engine frames so that it can
 * act on them. Gathering is swapped for a goal that only records the amounts asked for, so the
 * tests see the building side alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot_build.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/player/player.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for gathering: remembers what it was asked to gather and goes nowhere.
struct AskedToGather : BotGoals {
    BuildGoals::RawNeeds needs;
    std::array<int, 4>* lastAsked;
    AskedToGather(BuildGoals::RawNeeds n, std::array<int, 4>* out) : needs(std::move(n)), lastAsked(out) {}
    std::optional<Vec3> NextTarget(Engine& engine, Vec3) override {
        *lastAsked = needs(engine);
        // No target means the bot gets no point to walk to from gathering, yet the needs above are
        // still worked out afresh at each call.
        return std::nullopt;
    }
};

struct Island {
    Engine engine{5};
    // Declared before bot, whose goals write here through a pointer: members are destroyed in
    // reverse order, so the array outlives them.
    std::array<int, 4> asked{};
    Bot bot{MakeBuildingBotGoals(engine, [this](BuildGoals::RawNeeds needs) {
        return std::make_unique<AskedToGather>(std::move(needs), &asked);
    })};
    Island() {
        content::RegisterScenes(engine, {.resetData = true});
        engine.LoadScene(content::kGameScene);
    }
    // Counts in whole frames at 60 a second: 0.5 gives 30 frames, and a fraction of a frame is
    // dropped.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            bot.Feed(engine);
            engine.Frame(kFrame);
        }
    }
    // Cells open from the start are left out, so the count shows only what was opened in play.
    int OpenedCells() const {
        const auto& cells = GroundController::Instance->GroundCellsList;
        return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const GroundCell* c) {
            return c->Data.IsOpen && !c->IsOpenFromStart;
        }));
    }
    int DoneSites() {
        const auto sites = engine.GetScene().FindAll<BuildingProccess>();
        return static_cast<int>(
            std::count_if(sites.begin(), sites.end(), [](auto* s) { return s->IsDone(); }));
    }
};

TEST(BuildBot, WithNothingAtHandItAsksToGatherWhatTheNearestOfferStillNeeds) {
    Island island;
    island.Run(2);
    // In a new game the sawmill's site (8 wood) is the only offer.
    EXPECT_EQ(island.asked, (std::array<int, 4>{8, 0, 0, 0}));
    // The site needs 8 wood, so 5 in hand leaves 3 to ask for.
    GameController::Instance->Data.ResourceCountList[0] = 5; // wood
    island.Run(0.5f);
    EXPECT_EQ(island.asked, (std::array<int, 4>{3, 0, 0, 0})) << "what it carries counts";
    EXPECT_EQ(island.OpenedCells() + island.DoneSites(), 0);
}

TEST(BuildBot, WithEnoughAtHandItWalksFromZoneToZoneOpeningCellsAndBuilding) {
    Island island;
    GameController::Instance->Data.ResourceCountList.fill(60);
    GameController::Instance->Data.Wave = 1; // the first ring is offered
    island.Run(90);
    EXPECT_GE(island.OpenedCells(), 3);
    EXPECT_GE(island.DoneSites(), 1);
}

TEST(BuildBot, CarryingSomeOfWhatIsNeededItHandsItOverWhenNothingMoreComes) {
    Island island;
    GameController::Instance->Data.ResourceCountList[0] = 4; // wood, half of the sawmill's
    island.Run(40);
    auto* sawmill =
        island.engine.GetScene().FindObject("SawmillBuildingProccess")->GetComponent<BuildingProccess>();
    // No other zone lies on its way, so all of it reaches the sawmill.
    EXPECT_EQ(sawmill->CurrentCounts()[0], 4);
    EXPECT_EQ(GameController::Instance->Data.ResourceCountList[0], 0);
    const auto& zones = Player::Instance->ActiveBuildingProccesses();
    EXPECT_EQ(zones.size(), 1u) << "it stays in the sawmill's zone";
}
} // namespace
} // namespace isle::app
