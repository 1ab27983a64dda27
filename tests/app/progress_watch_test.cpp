/*
 * Runs the game scene in-process with nobody playing and counts the watch's lines in the captured
 * log. The watch is called before each frame, and the count covers the whole log, so each
 * expectation adds up the reports so far.
 */
#include <gtest/gtest.h>

#include "app/progress_watch.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Nobody plays: the island stands still, and the watch says so once per still stretch.
TEST(ProgressWatch, AnIslandThatStandsStillIsReportedOnceAndProgressReArmsIt) {
    testing::LogCapture log;
    Engine engine{3};
    content::RegisterScenes(engine, {.resetData = true});
    engine.LoadScene(content::kGameScene);
    ProgressWatch watch(30);
    // Turns seconds into whole frames of 1/60 s: run(25) makes 1500 checks, each followed by a
    // frame.
    const auto run = [&](double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            watch.Check(engine);
            engine.Frame(kFrame);
        }
    };
    const auto told = [&] {
        size_t count = 0;
        const std::string text = log.Text();
        for (size_t at = text.find("bot: no progress"); at != std::string::npos;
             at = text.find("bot: no progress", at + 1))
            ++count;
        return count;
    };
    run(25);
    EXPECT_EQ(told(), 0u) << "still within the quiet time";
    run(20);
    ASSERT_EQ(told(), 1u);
    EXPECT_TRUE(log.Has("wave 0, guide step 0")) << log.Text();
    EXPECT_TRUE(log.Has("offered: SawmillBuildingProccess 0/")) << log.Text();
    // This brings the still stretch to 85 s against a quiet time of 30, so a watch that repeated
    // itself would have told more than once.
    run(40);
    EXPECT_EQ(told(), 1u) << "one line per still stretch";

    GameController::Instance->Data.Wave = 1; // something moved
    run(45);
    EXPECT_EQ(told(), 2u);
    EXPECT_TRUE(log.Has("wave 1,")) << log.Text();
}
} // namespace
} // namespace isle::app
