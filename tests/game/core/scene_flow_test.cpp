/*
 * Follows the flow between scenes: from the start scene to the game scene, and from a lost game
 * through the retry button back into a fresh one. Game loads the start scene with analytics on or
 * off, and a short Run lets GlobalGameManager move on to the game scene, where GameController and
 * LosePanel exist. The manager outlives scene loads while the other two are replaced, so the tests
 * compare singleton pointers across a load to tell survival from re-creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analytics_services.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/core/global_game_manager.h"
#include "game/core/lose_panel.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "tests/support/log_capture.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    // Declared before analytics, which is constructed from it and is therefore destroyed first.
    Engine engine;
    app::AnalyticsServices analytics;
    explicit Game(bool withAnalytics = true) : analytics(engine, {}, withAnalytics) {
        content::RegisterScenes(engine);
        engine.LoadScene(content::kStartScene);
    }
    void Run(double seconds) {
        const double until = engine.Clock() + seconds;
        while (engine.Clock() + 1e-9 < until)
            engine.Frame(kFrame);
    }
    // Presses the centre of the target's rectangle and gives press and release a frame each, so
    // the button sees both; a tap therefore advances the clock by two frames.
    void Tap(const SceneObject& target, Vec2 size) {
        engine.Pointer().Press(ScreenRect(target, size, engine.ScreenSize()).centre);
        engine.Frame(kFrame);
        engine.Pointer().Release();
        engine.Frame(kFrame);
    }
    // Searches the current scene on each call, because a reload replaces the panel and an earlier
    // pointer would be stale.
    LosePanel* Panel() { return engine.GetScene().Find<LosePanel>(); }
};

TEST(GlobalGameManager, TheStartSceneInitialisesAnalyticsOnceAndMovesOnToTheGameScene) {
    for (bool withAnalytics : {true, false}) {
        Game game(withAnalytics);
        // Loading alone does not leave the start scene; the move to the game scene happens during
        // the frames run below, with or without analytics.
        EXPECT_EQ(game.engine.GetScene().Name(), content::kStartScene);
        GlobalGameManager* manager = GlobalGameManager::Instance;
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->Vibrate);
        if (withAnalytics) {
            EXPECT_TRUE(AnalyticsPackage::Find(game.engine)->Initialized());
        }
        game.Run(0.1);
        EXPECT_EQ(game.engine.GetScene().Name(), content::kGameScene) << withAnalytics;
        ASSERT_NE(GameController::Instance, nullptr);
        EXPECT_EQ(GlobalGameManager::Instance, manager) << "it outlives the load";
        EXPECT_NE(game.engine.GetScene().FindObject("GlobalGameManager"), nullptr);
    }
}

TEST(GlobalGameManager, PicksTheSceneByLevelFromOneAndWrapsRound) {
    struct Case {
        std::vector<std::string> names;
        int level;
        const char* expected;
    };
    // Levels count from one and wrap: level 5 of three names is (5 - 1) % 3 = 1, the second name,
    // "B". Zero and negative levels give the first name, and an empty list gives an empty string.
    const Case cases[] = {
        {{"A"}, 0, "A"},
        {{"A", "B", "C"}, 0, "A"},
        {{"A", "B", "C"}, -4, "A"},
        {{"A", "B", "C"}, 1, "A"},
        {{"A", "B", "C"}, 3, "C"},
        {{"A", "B", "C"}, 5, "B"},
        {{}, 1, ""},
    };
    Engine engine;
    auto* manager = engine.GetScene().CreateObject("Manager")->AddComponent<GlobalGameManager>();
    for (const Case& c : cases) {
        manager->_sceneNames = c.names;
        manager->Level = c.level;
        EXPECT_EQ(manager->GetNextSceneName(), c.expected) << c.level << " of " << c.names.size();
    }
    testing::LogCapture log;
    manager->LoadNextScene(); // no names: stays where it is
    EXPECT_TRUE(log.Has("no scene to load"));
}

TEST(GlobalGameManager, AStartSceneLoadedAgainKeepsTheFirstManagerAlone) {
    Game game;
    GlobalGameManager* first = GlobalGameManager::Instance;
    game.Run(0.1);
    // The start scene brings a manager of its own while the first is still alive; the later one
    // has to give way, leaving a single instance after the move to the game scene.
    game.engine.LoadScene(content::kStartScene);
    EXPECT_EQ(GlobalGameManager::Instance, first);
    game.Run(0.1);
    EXPECT_EQ(game.engine.GetScene().Name(), content::kGameScene);
    EXPECT_EQ(game.engine.GetScene().FindAll<GlobalGameManager>().size(), 1u);
}

TEST(LosePanel, WaitsOutOfViewAndSlidesInOverADimmedBackground) {
    Game game;
    game.Run(0.1);
    LosePanel* panel = game.Panel();
    ASSERT_NE(panel, nullptr);
    // The header waits 2000 units above its place and the button 2000 below. Undoing these offsets
    // while the panel is hidden gives the positions in which both must come to rest.
    const Vec3 header = panel->_headerTable->LocalPosition() - Vec3{0, 2000, 0};
    const Vec3 retry = panel->_retryButton->LocalPosition() + Vec3{0, 2000, 0};
    EXPECT_EQ(panel->_loseBackground->color.a, 0);
    EXPECT_FALSE(panel->_retryButton->Object().ActiveSelf());

    // Hidden, the panel keeps no press from the joystick.
    game.engine.Pointer().Press(game.engine.ScreenSize() * 0.5f);
    game.engine.Frame(kFrame);
    EXPECT_FALSE(game.engine.PointerNow().takenByUI);
    game.engine.Pointer().Release();
    game.engine.Frame(kFrame);

    panel->UpdateLosePanel();
    // Long enough for the fade to 0.3 and both slides to finish, as the tight tolerances below
    // require.
    game.Run(0.35);
    EXPECT_NEAR(panel->_loseBackground->color.a, 0.3f, 1e-4f);
    EXPECT_NEAR(glm::length(panel->_headerTable->LocalPosition() - header), 0, 1e-3f);
    EXPECT_NEAR(glm::length(panel->_retryButton->LocalPosition() - retry), 0, 1e-3f);
}

TEST(LosePanel, RetryFadesToBlackAndReloadsExactlyWhatTheStoreHeldOnce) {
    Game game;
    game.Run(1.0);
    GameController* before = GameController::Instance;
    GlobalGameManager* manager = GlobalGameManager::Instance;
    before->Data.ResourceCountList[0] = 7;
    // Only the 7 reaches the store, together with wave 0. The 99 and wave 3 set afterwards exist
    // in memory alone, so the reload must bring back 7 and 0.
    before->SaveData();
    before->Data.ResourceCountList[0] = 99; // not saved yet: lost with the reload
    before->Data.Wave = 3;

    LosePanel* panel = game.Panel();
    panel->UpdateLosePanel();
    // Lets the button slide in first, since Tap aims at where it is at that moment.
    game.Run(0.4);
    const SceneObject& retry = panel->_retryButton->Object();
    game.Tap(retry, retry.GetComponent<UIButton>()->size);
    ASSERT_NE(panel->PendingReload(), nullptr);
    // Kept to show that the second press leaves the pending reload as it is instead of starting
    // another.
    const auto pending = panel->PendingReload();
    panel->LoseButtonClick(false); // a second press while the reload is on its way
    EXPECT_EQ(panel->PendingReload(), pending);
    EXPECT_TRUE(panel->_blackCurtain->Object().ActiveSelf());

    // Checked on both sides of the switch: after 0.4 s the old controller is still there under a
    // nearly black curtain, and 0.2 s later a new one has taken its place.
    game.Run(0.4);
    EXPECT_EQ(GameController::Instance, before) << "held back until the curtain is black";
    EXPECT_GT(panel->_blackCurtain->color.a, 0.6f);
    game.Run(0.2);
    GameController* after = GameController::Instance;
    ASSERT_NE(after, before);
    EXPECT_EQ(after->Data.ResourceCountList[0], 7);
    EXPECT_EQ(after->Data.Wave, 0);
    EXPECT_EQ(GlobalGameManager::Instance, manager) << "the manager is not part of the reload";
    ASSERT_NE(game.Panel(), nullptr);
    EXPECT_FALSE(game.Panel()->_blackCurtain->Object().ActiveSelf()) << "a fresh panel";
    // Leaves time for a reload queued by the second press to show itself; it would replace the
    // controller once more.
    game.Run(0.5);
    EXPECT_EQ(GameController::Instance, after) << "one reload only";
}
} // namespace
} // namespace isle
