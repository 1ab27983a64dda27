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
using testing::WriteBytes;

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

// Plays in a window, runs `then` (shell, in the same display) once the game has made its
// first autosave, and waits for the game to end by itself, as it must once its window is
// closed. `await CONDITION` in `then` waits for what the game or the nudge does. The state
// the game held at its end.
nlohmann::json PlayAndThen(const TempFolder& folder, const std::string& then) {
    const std::string data = folder / "data", dump = folder / "state.json", script = folder / "play.sh";
    WriteBytes(
        script,
        "await() { n=0; until eval \"$1\"; do n=$((n + 1)); [ $n -lt 600 ] || return 1; sleep 0.05; done; }\n"
        "LSAN_OPTIONS=detect_leaks=0 '" +
            std::string(ISLE_EXE) + "' --bot --test-mode --seconds 60 --size 360x640 --data-dir '" + data +
            "' --dump-state '" + dump + "' --log '" + (folder / "game.log") +
            "' 2>/dev/null &\n"
            "game=$!\n"
            "await \"[ -s '" +
            (folder / "data/GroundController") + "' ]\" || exit 3\n" + then + "\nwait $game\n");
    const std::string command = "xvfb-run -a -s '-screen 0 720x1280x24' sh '" + script + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadBytes(script);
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
    // The records are copied while the other window holds the focus, once the game says it
    // saved: what the focus loss saved. The window is closed then, and the state at the end
    // is what the game held.
    const std::string copy = folder / "at-blur", blurred = folder / "nudge.out", log = folder / "game.log";
    const nlohmann::json state = PlayAndThen(
        folder, kNudge + " blur Islekeep >'" + blurred + "' & nudge=$!\n" + "await \"grep -q blurred '" +
                    blurred + "' && grep -q 'the game is saved' '" + log + "'\" || exit 4\n" + "mkdir '" +
                    copy + "'; cp '" + (folder / "data/GameController") + "' '" +
                    (folder / "data/GroundController") + "' '" + copy + "'\n" + kNudge +
                    " close Islekeep; wait $nudge");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(SavedPlayer(copy + "/GameController"), state["record"]);
    ExpectIslandAsInMemory(state, copy + "/GroundController");
}
#endif
} // namespace
} // namespace isle
