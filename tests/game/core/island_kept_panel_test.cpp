/*
 * Plays the real game scene in an engine backed by a temporary folder and checks the board that
 * follows the last wave. Island owns both, loads the scene and steps frames; the test then drives
 * the GameController singleton through the waves, taps screen points and reads the panel's state.
 * The singletons belong to the loaded scene, so one has to be launched before Instance is read. A
 * tap's return value tells whether the interface or the joystick got the press.
 */
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/core/island_kept_panel.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Island {
    // Declared before the engine, so it is destroyed after it and the engine never outlives its
    // folder.
    testing::TempFolder folder;
    Engine engine;
    Island() {
        engine.GetStorage().Open(folder.Path());
        content::RegisterScenes(engine);
        Launch();
    }
    void Launch() {
        engine.LoadScene(content::kGameScene);
        Run(0.2);
    }
    void Run(double seconds) {
        const double until = engine.Clock() + seconds;
        // The small slack absorbs rounding in the summed clock, which could otherwise land just
        // short of the target and cost an extra frame.
        while (engine.Clock() + 1e-9 < until)
            engine.Frame(kFrame);
    }
    // Press and let go at a screen point; true when a screen element took the press.
    bool TapAt(Vec2 point) {
        // The press needs a frame of its own before takenByUI is read, and the release another, so
        // that the next tap starts from a pointer that is up.
        engine.Pointer().Press(point);
        engine.Frame(kFrame);
        const bool taken = engine.PointerNow().takenByUI;
        engine.Pointer().Release();
        engine.Frame(kFrame);
        return taken;
    }
};

TEST(IslandKeptPanel, TheLastWaveWonShowsItOnceAndPlayOnGivesTheIslandBack) {
    Island island;
    IslandKeptPanel* panel = IslandKeptPanel::Instance;
    ASSERT_NE(panel, nullptr);
    GameController* game = GameController::Instance;
    const Vec2 middle = island.engine.ScreenSize() * 0.5f;
    EXPECT_FALSE(island.TapAt(middle)) << "hidden, it keeps no press from the joystick";

    // Wave by wave: only the change past the last wave brings the board.
    for (int won = 0; won < IslandKeptPanel::kWaveCount; ++won) {
        SCOPED_TRACE(won);
        // ReturnToNormalGame moves the wave on by one: the last pass sets kWaveCount - 1 and
        // leaves kWaveCount, which is checked after the loop.
        game->Data.Wave = won;
        island.Run(0.1);
        game->ReturnToNormalGame();
        island.Run(0.6);
        EXPECT_EQ(panel->IsShown(), won == IslandKeptPanel::kWaveCount - 1);
    }
    EXPECT_EQ(game->Data.Wave, IslandKeptPanel::kWaveCount);
    EXPECT_TRUE(panel->_board->Object().ActiveInHierarchy());
    EXPECT_NEAR(panel->_background->color.a, 0.6f, 1e-3f);
    EXPECT_TRUE(island.TapAt(middle)) << "the dimmed screen takes a stray press";

    const SceneObject& button = panel->_playOnButton->Object();
    EXPECT_TRUE(island.TapAt(
        ScreenRect(button, button.GetComponent<UIButton>()->size, island.engine.ScreenSize()).centre));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->_playOnButton->Object().ActiveSelf());
    EXPECT_FALSE(island.TapAt(middle)) << "the character walks again";
    EXPECT_FALSE(game->IsWarActive);
    EXPECT_TRUE(game->IsGame);

    // The next launch starts on the player's island without the board.
    island.Run(6);
    // Launching loads the scene again on the same storage, so Instance is read afresh below
    // instead of reusing the earlier pointers.
    island.Launch();
    EXPECT_EQ(GameController::Instance->Data.Wave, IslandKeptPanel::kWaveCount);
    island.Run(1);
    EXPECT_FALSE(IslandKeptPanel::Instance->IsShown());
}
} // namespace
} // namespace isle
