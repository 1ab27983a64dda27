#include "game/combat/wave_timer_canvas.h"

#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "tests/game/combat/waves_fixture.h"

namespace isle {
namespace {
using namespace waves_test;

// Notes each requested sailing time and spawns nothing, so a test can check both the value and
// that it was asked for once.
struct ShipLog : WaveShipping {
    std::vector<float> times;
    void SpawnAndShipEnemies(float time) override { times.push_back(time); }
};

struct TimerScene {
    Engine engine;
    ShipLog ships;
    GameController* game = nullptr;
    WaveTimerCanvas* timer = nullptr;
    Text3D* shadow = nullptr;
    TimerScene() {
        engine.RegisterScene("Timer", [&](Scene& scene) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            SceneObject* panel = scene.CreateObject("WaveTimer");
            // A scale other than 1 shows that the panel returns to its own size when shown.
            panel->transform.SetLocalScale(Vec3{2});
            timer = panel->AddComponent<WaveTimerCanvas>();
            timer->_timerText = scene.CreateObject("Text", &panel->transform)->AddComponent<Text3D>();
            shadow = timer->_timerTextShadow =
                scene.CreateObject("Shadow", &panel->transform)->AddComponent<Text3D>();
            SceneObject* filler = scene.CreateObject("Filler", &panel->transform);
            // The full width is 4, so a half-empty timer must bring x to 2 instead of 0.5.
            filler->transform.SetLocalScale({4, 0.5f, 1});
            timer->_timerFiller = &filler->transform;
            timer->_enemyController = &ships;
        });
        engine.LoadScene("Timer");
        engine.Frame(kFrame);
    }
};

TEST(WaveTimerCanvas, ShowsMinutesAndPaddedSecondsWithNoBlurringShadowCopy) {
    // Fractions are cut off, not rounded: 125.7 is 2 * 60 + 5 and reads 2:05, and 59.5 stays 0:59
    // instead of turning into 1:00.
    const std::pair<float, const char*> cases[] = {
        {125.7f, "2:05"}, {59.5f, "0:59"}, {600, "10:00"}, {9.99f, "0:09"}, {70, "1:10"}};
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(text);
        TimerScene s;
        s.timer->InitTimerCounter(seconds);
        EXPECT_EQ(s.timer->_timerText->text, text);
        EXPECT_EQ(s.shadow->text, "");
        EXPECT_FLOAT_EQ(s.timer->FillAmount(), 1);
    }
}

TEST(WaveTimerCanvas, CountsDownWhileTheShipsSailAndStartsTheWarAtZero) {
    TimerScene s;
    EXPECT_EQ(s.timer->GetTransform().LocalScale(), Vec3{0}); // hidden until shown
    s.timer->InitTimerCounter(3);
    s.timer->ShowTimerPanel();
    s.timer->StartTimer();
    // The ships get the whole countdown as their sailing time, so that they arrive as it ends.
    EXPECT_EQ(s.ships.times, std::vector<float>{3});
    RunFor(s.engine, 0.5f);
    EXPECT_EQ(s.timer->GetTransform().LocalScale(), Vec3{2});
    RunFor(s.engine, 1);
    EXPECT_EQ(s.timer->_timerText->text, "0:01"); // 1.5 s left
    // 1.5 of 3 seconds remain, which is half the bar.
    EXPECT_NEAR(s.timer->FillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(s.timer->_timerFiller->LocalScale().x, 2, 0.05f);
    EXPECT_FALSE(s.game->IsWarActive);

    // The two waits bracket the end: 2.95 s have passed here and the war must not have begun; 3.05
    // s have passed after the next one.
    RunFor(s.engine, 1.45f);
    EXPECT_FALSE(s.game->IsWarActive);
    RunFor(s.engine, 0.1f);
    EXPECT_TRUE(s.game->IsWarActive);
    EXPECT_FALSE(s.timer->IsTimerActive());
    EXPECT_EQ(s.timer->_timerText->text, "0:00");
    EXPECT_EQ(s.timer->FillAmount(), 0);
    EXPECT_EQ(s.timer->_timerFiller->LocalScale().x, 0);
    RunFor(s.engine, 0.4f);
    EXPECT_EQ(s.timer->GetTransform().LocalScale(), Vec3{0});
}
} // namespace
} // namespace isle
