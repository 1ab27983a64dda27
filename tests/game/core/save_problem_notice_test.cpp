/*
 * Checks the on-screen notice for a save record that cannot be read, with a healthy folder as the
 * counterpart in which it must stay hidden. A small hand-built scene holds a GameController, which
 * reads its record, and the notice with its panel and text. Frames are then stepped past the
 * moment it appears and past its display time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/game_controller.h"
#include "game/core/save_problem_notice.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::TempFolder;

TEST(SaveProblemNotice, SaysOnceOnScreenThatARecordCouldNotBeReadAndGoesAway) {
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "healthy");
        TempFolder temp;
        // A directory where the record's file belongs makes reading fail; the one nested in it
        // keeps it from being empty.
        if (unreadable) std::filesystem::create_directories(temp / "GameController/in-the-way");
        Engine engine;
        engine.GetStorage().Open(temp.Path());
        SaveProblemNotice* notice = nullptr;
        engine.RegisterScene("Island", [&](Scene& scene) {
            scene.CreateObject("GameController")->AddComponent<GameController>();
            notice = scene.CreateObject("Notice")->AddComponent<SaveProblemNotice>();
            // Wired inside the scene builder, so the references are set before the first frame
            // runs.
            notice->_panel = scene.CreateObject("Panel");
            notice->_text = scene.CreateObject("Text", &notice->_panel->transform)->AddComponent<UIText>();
        });
        engine.LoadScene("Island");
        auto run = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
                engine.Frame(1.0f / 60);
        };
        run(0.5f);
        EXPECT_FALSE(notice->_panel->ActiveSelf());
        // Still hidden at 0.5 s, the panel has to be up by 1.1 s.
        run(0.6f);
        EXPECT_EQ(notice->_panel->ActiveSelf(), unreadable);
        if (unreadable) {
            EXPECT_NE(notice->_text->text.find("GameController"), std::string::npos) << notice->_text->text;
        }
        run(notice->_shownFor);
        EXPECT_FALSE(notice->_panel->ActiveSelf());
        // The obstacle is still a directory at the end, so nothing was written over it.
        EXPECT_EQ(std::filesystem::is_directory(temp / "GameController"), unreadable);
    }
}
} // namespace
} // namespace isle
