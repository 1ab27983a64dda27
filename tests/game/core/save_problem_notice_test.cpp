/*
 * Checks when the save problem panel appears, which message key it carries and when it goes away,
 * by running an engine frame by frame over a temporary folder. A test first spoils the folder or
 * sets a write fault, then calls Start, which opens the storage and loads the scene, then moves
 * time on with Run. The notice pointer is null until Start has loaded the scene, so Shown must
 * come after it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "game/core/game_controller.h"
#include "game/core/save_problem_notice.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::TempFolder;
using Problem = SaveProblemNotice::Problem;

struct NoticeScene {
    TempFolder temp;
    Engine engine;
    SaveProblemNotice* notice = nullptr;

    void Start() {
        engine.GetStorage().Open(temp.Path());
        engine.RegisterScene("Island", [&](Scene& scene) {
            scene.CreateObject("GameController")->AddComponent<GameController>();
            notice = scene.CreateObject("Notice")->AddComponent<SaveProblemNotice>();
            notice->_panel = scene.CreateObject("Panel");
            notice->_text = scene.CreateObject("Text", &notice->_panel->transform)->AddComponent<UIText>();
        });
        engine.LoadScene("Island");
    }
    void Run(float seconds) {
        // The product is cut down to whole frames: 0.5 s gives 30 frames and the 0.6 s after it 36
        // more, so the panel must appear between frames 30 and 66.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine.Frame(1.0f / 60);
    }
    bool Shown() const { return notice->_panel->ActiveSelf(); }
};

TEST(SaveProblemNotice, TellsThePlayerOnceForEachWaySavingGoesWrong) {
    struct Case {
        const char* name;
        std::optional<Problem> problem;
    };
    for (const Case c : {Case{"healthy", std::nullopt}, Case{"unreadable", Problem::Unreadable},
                         Case{"damaged", Problem::Damaged}, Case{"read-only", Problem::Unwritable}}) {
        SCOPED_TRACE(c.name);
        NoticeScene s;
        // A folder where the record's file belongs cannot be read as a file. The last check of the
        // loop wants it still there, so neither loading nor saving may replace it.
        if (c.problem == Problem::Unreadable)
            std::filesystem::create_directories(s.temp / "GameController/in-the-way");
        // The bytes can be read, but the JSON breaks off inside its second key.
        if (c.problem == Problem::Damaged)
            testing::WriteBytes(s.temp / "GameController", "\xEF\xBB\xBF{\"Wave\":2,\"Res");
        // Root writes into a folder whatever its mode: the folder refuses every file instead.
        if (c.problem == Problem::Unwritable)
            s.engine.GetStorage().Files().SetFaultErrors(
                [](WriteStep step) { return step == WriteStep::Open ? EROFS : 0; });
        s.Start();
        s.Run(0.5f);
        EXPECT_FALSE(s.Shown());
        s.Run(0.6f);
        EXPECT_EQ(s.Shown(), c.problem.has_value());
        if (c.problem) EXPECT_EQ(s.notice->_text->text, SaveProblemNotice::MessageKey(*c.problem));
        s.Run(s.notice->_shownFor);
        EXPECT_FALSE(s.Shown());
        s.Run(10);
        EXPECT_FALSE(s.Shown()) << "said once";
        EXPECT_EQ(std::filesystem::is_directory(s.temp / "GameController"), c.problem == Problem::Unreadable);
    }
}

TEST(SaveProblemNotice, ADeviceThatFillsUpDuringPlayIsToldAboutAfterTheMessageBefore) {
    NoticeScene s;
    testing::WriteBytes(s.temp / "GameController", "\xEF\xBB\xBF{damaged");
    s.Start();
    s.Run(1.1f);
    ASSERT_TRUE(s.Shown());
    bool full = false;
    s.engine.GetStorage().Files().SetFaultErrors(
        [&](WriteStep step) { return full && step == WriteStep::Write ? ENOSPC : 0; });
    // Raised only after the damaged record was reported, so the write failure comes second and its
    // message has to wait.
    full = true;
    s.engine.GetStorage().SaveAll();
    s.Run(2);
    EXPECT_EQ(s.notice->_text->text, SaveProblemNotice::MessageKey(Problem::Damaged))
        << "one message at a time";
    s.Run(s.notice->_shownFor + 2);
    EXPECT_TRUE(s.Shown());
    EXPECT_EQ(s.notice->_text->text, SaveProblemNotice::MessageKey(Problem::Unwritable));
}

} // namespace
} // namespace isle
