#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/bot_choice.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "tests/support/temp_folder.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The real island on a data folder, played through the one pointer as a thumb would.
struct Island {
    Engine engine{3};
    explicit Island(const std::string& folder, bool testMode = false, bool resetData = false) {
        engine.GetStorage().Open(folder);
        content::RegisterScenes(engine, {.resetData = resetData, .testMode = testMode});
        engine.LoadScene(content::kGameScene);
    }
    void Run(float seconds, Bot* bot = nullptr) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (bot) bot->Feed(engine);
            engine.Frame(kFrame);
        }
    }
    bool Shown(const char* name) {
        SceneObject* o = engine.GetScene().FindObject(name);
        return o && o->ActiveInHierarchy();
    }
    // A tap in the middle of a button that is on screen; false when there is none to tap.
    bool Tap(const char* name) {
        SceneObject* o = engine.GetScene().FindObject(name);
        if (!o || !o->ActiveInHierarchy()) return false;
        const Vec2 at = ScreenRect(*o, o->GetComponent<UIButton>()->size, engine.ScreenSize()).centre;
        engine.Pointer().Press(at);
        Run(0.1f);
        engine.Pointer().Release();
        Run(0.2f);
        return true;
    }
    // Opened by the player: not those the island starts with.
    int OpenedCells() const {
        const auto& cells = GroundController::Instance->GroundCellsList;
        return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const GroundCell* c) {
            return c->Data.IsOpen && !c->IsOpenFromStart;
        }));
    }
    void SaveAll() {
        engine.GetStorage().SaveAll();
        engine.GetStorage().Files().Flush();
    }
};

TEST(StartOver, AskedFromTheSettingsItPutsEveryRecordAndTheGuideBackToTheBeginning) {
    testing::TempFolder temp;
    const std::string data = temp / "data";
    {
        Island island(data, /*testMode=*/true);
        GameController::Instance->Data.ResourceCountList.fill(60);
        GameController::Instance->Data.Wave = 1; // the first ring is offered
        auto bot = std::make_unique<Bot>(MakeBotGoals(island.engine, "build", 3));
        island.Run(90, bot.get());
        bot.reset();
        GameController::Instance->Data.Wave = 3;
        island.SaveAll();
        ASSERT_GT(island.OpenedCells(), 0) << "the bot grew the island";
        Preferences& prefs = island.engine.GetStorage().Prefs();
        prefs.SetInt("TutorialNumber", 5); // the guide moved on

        // Asked and refused, or the panel closed: nothing changes.
        EXPECT_FALSE(island.Shown("SettingsPanel"));
        ASSERT_TRUE(island.Tap("SettingsButton"));
        EXPECT_TRUE(island.Shown("SettingsPanel"));
        EXPECT_FALSE(island.Shown("StartOverConfirm"));
        ASSERT_TRUE(island.Tap("StartOverButton"));
        EXPECT_TRUE(island.Shown("StartOverConfirm"));
        EXPECT_FALSE(island.Shown("StartOverButton"));
        ASSERT_TRUE(island.Tap("CancelStartOverButton"));
        EXPECT_TRUE(island.Shown("StartOverButton"));
        ASSERT_TRUE(island.Tap("CloseSettingsButton"));
        EXPECT_FALSE(island.Shown("SettingsPanel"));
        EXPECT_EQ(GameController::Instance->Data.Wave, 3);

        ASSERT_TRUE(island.Tap("SettingsButton"));
        ASSERT_TRUE(island.Tap("StartOverButton"));
        ASSERT_TRUE(island.Tap("ConfirmStartOverButton"));
        island.Run(2);
        EXPECT_FALSE(island.Shown("SettingsPanel"));
        EXPECT_EQ(GameController::Instance->Data.Wave, 0);
        EXPECT_EQ(GameController::Instance->Data.ResourceCountList, PlayerData{}.ResourceCountList);
        EXPECT_EQ(island.OpenedCells(), 0);
        EXPECT_EQ(prefs.GetInt("TutorialNumber"), 0);
        EXPECT_TRUE(island.Shown("TutorialArrow 0")) << "the guide points at its first step";

        // Only that build of the scene starts over: the next reload (the revive's) keeps what was
        // saved since.
        GameController::Instance->Data.Wave = 1;
        island.SaveAll();
        island.engine.LoadScene(content::kGameScene);
        island.Run(1);
        EXPECT_EQ(GameController::Instance->Data.Wave, 1);
    }

    // The next launch finds on disk what was saved since the start over.
    Island next(data);
    next.Run(2);
    EXPECT_EQ(next.OpenedCells(), 0);
    EXPECT_EQ(GameController::Instance->Data.Wave, 1);
}
// --reset-data starts the run afresh once: a later reload of the scene in that run loads
// what was saved since, as every other run would.
TEST(StartOver, AResetRunStartsFreshOnlyAtItsFirstLoad) {
    testing::TempFolder temp;
    const std::string data = temp / "data";
    {
        Island earlier(data);
        earlier.Run(1);
        GameController::Instance->Data.Wave = 3;
        earlier.SaveAll();
    }
    Island island(data, /*testMode=*/false, /*resetData=*/true);
    island.Run(1);
    EXPECT_EQ(GameController::Instance->Data.Wave, 0) << "the first load starts afresh";
    EXPECT_TRUE(GameController::Instance->ResetData);
    GameController::Instance->Data.Wave = 2;
    island.SaveAll();
    island.engine.LoadScene(content::kGameScene);
    island.Run(1);
    EXPECT_EQ(GameController::Instance->Data.Wave, 2) << "the reload keeps what was saved";
    EXPECT_FALSE(GameController::Instance->ResetData);
}
} // namespace
} // namespace isle::app
