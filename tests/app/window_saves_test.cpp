#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/records.h"
#include "game/core/save_store.h"
#include "tests/support/temp_folder.h"

// A real window on a virtual X display, closed by the window system or left for another
// window, while the bot plays: the records on disk must be what the game held in memory.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

#ifdef ISLE_WINDOW_NUDGE
bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The saved player record as JSON, and the open state of the island's cells.
nlohmann::json SavedPlayer(const std::string& file) {
    std::string text = ReadBytes(file);
    if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
    return nlohmann::json::parse(text, nullptr, false);
}

void ExpectIslandAsInMemory(const nlohmann::json& state, const std::string& file) {
    std::string text = ReadBytes(file);
    if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(saved.contains("CellIsOpen")) << text;
    ASSERT_FALSE(state["cells"].empty());
    for (const auto& cell : state["cells"])
        EXPECT_EQ(saved["CellIsOpen"][cell["index"].get<int>()], cell["open"]) << cell.dump();
}

// Plays in a window for a few seconds, then runs `then` (shell) inside the same display;
// the game must end by itself once its window is closed. The state it held at its end.
nlohmann::json PlayAndThen(const TempFolder& folder, const std::string& then) {
    const std::string data = folder / "data", dump = folder / "state.json";
    const std::string game = std::string("LSAN_OPTIONS=detect_leaks=0 '") + ISLE_EXE +
                             "' --bot --test-mode --seconds 60 --size 360x640 --data-dir '" + data +
                             "' --dump-state '" + dump + "' 2>/dev/null";
    const std::string script = game + " & game=$!; sleep 4; " + then + "; wait $game";
    const std::string command =
        "xvfb-run -a -s '-screen 0 720x1280x24' sh -c \"" + script + "\" >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return nlohmann::json::parse(ReadBytes(dump), nullptr, false);
}

const std::string kNudge = std::string("'") + ISLE_WINDOW_NUDGE + "'";

TEST(WindowSaves, AWindowClosedByTheWindowSystemSavesWhatTheGameHeld) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempFolder folder;
    const nlohmann::json state = PlayAndThen(folder, kNudge + " close Islekeep");
    ASSERT_TRUE(state.is_object());
    EXPECT_LT(state["clock"].get<double>(), 40) << "the close ended the run, not its 60 s";
    EXPECT_EQ(SavedPlayer(folder / "data/GameController"), state["record"]);
    ExpectIslandAsInMemory(state, folder / "data/GroundController");
}

TEST(WindowSaves, AWindowThatLosesTheFocusSavesAtOnceAndPlaysNoFurther) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempFolder folder;
    // The records are copied while the other window holds the focus: what the focus loss
    // saved. The window is closed then, and the state at the end is what the game held.
    const std::string copy = folder / "at-blur";
    const nlohmann::json state = PlayAndThen(
        folder, kNudge + " blur Islekeep & nudge=$!; sleep 2.5; mkdir '" + copy + "'; cp '" +
                    (folder / "data/GameController") + "' '" + (folder / "data/GroundController") + "' '" +
                    copy + "'; " + kNudge + " close Islekeep; wait $nudge");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(SavedPlayer(copy + "/GameController"), state["record"]);
    ExpectIslandAsInMemory(state, copy + "/GroundController");
}
#endif
} // namespace
} // namespace isle
