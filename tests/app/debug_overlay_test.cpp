/*
 * Drives a real engine with the debug overlay added as a system and checks its text and scene
 * objects while hidden, shown, reloaded and hidden again. Time moves only through Play, so a
 * toggle or reload is followed by some frames before its effect is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/debug_overlay.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/storage/file_store.h"
#include "tests/support/temp_folder.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

bool HasRoot(Engine& engine, const char* name) {
    for (const SceneObject* root : engine.GetScene().Roots())
        if (root->name == name) return true;
    return false;
}

// The frame count is cut to a whole number: 0.5 seconds is 30 frames.
void Play(Engine& engine, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i)
        engine.Frame(kFrame);
}

TEST(DebugOverlay, ShowsTheFramesNumbersFollowsReloadsAndLeavesTheSceneAloneWhileHidden) {
    testing::TempFolder temp;
    Engine engine(1);
    engine.GetStorage().Open(temp.Path());
    DebugOverlay overlay(false);
    engine.AddSystem(&overlay);
    content::RegisterScenes(engine, {.resetData = true});
    engine.LoadScene(content::kGameScene);
    Play(engine, 1);
    EXPECT_FALSE(HasRoot(engine, "DebugOverlay")) << "hidden, it is never made";
    EXPECT_TRUE(overlay.Text().empty());

    overlay.Toggle();
    Play(engine, 0.5f);
    const std::string shown = overlay.Text();
    // The fixed step of 1/60 s is 16.67 ms, shown as 16.7, whatever the speed of the machine.
    EXPECT_NE(shown.find("frame 16.7 ms (60 fps)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("objects " + std::to_string(engine.GetScene().ObjectCount())), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("0 failed"), std::string::npos) << shown;

    // A save that cannot be written waits in the queue, and the overlay says so.
    engine.GetStorage().Files().SetFaultHook([](WriteStep step) { return step != WriteStep::Rename; });
    engine.GetStorage().SaveAll();
    Play(engine, 0.5f);
    EXPECT_EQ(overlay.Text().find("0 failed"), std::string::npos) << overlay.Text();
    engine.GetStorage().Files().SetFaultHook(nullptr);

    engine.LoadScene(content::kGameScene); // the revive's reload
    Play(engine, 0.5f);
    ASSERT_NE(engine.GetScene().FindObject("DebugOverlayBack"), nullptr) << "it comes back in the new scene";
    overlay.Toggle();
    Play(engine, 0.1f);
    // Hiding keeps the root object; the back panel under it is what goes away.
    EXPECT_TRUE(HasRoot(engine, "DebugOverlay"));
    EXPECT_EQ(engine.GetScene().FindObject("DebugOverlayBack"), nullptr) << "hidden again";
    EXPECT_TRUE(overlay.Text().empty());
    // The overlay is declared after the engine and so destroyed first; the engine must let go of
    // it before that.
    engine.RemoveSystem(&overlay);
}
} // namespace
} // namespace isle::app
