/*
 * Compares the records the game leaves in its data folder with the state it dumps on stopping. A
 * test plants a record or starts from an empty folder, launches the game, then checks the bytes on
 * disk, the dump and the log against each other. Runs that end by themselves go through one
 * helper; those stopped by a signal need their own shell command, because the helper only waits
 * for the end. Each test has its own temporary folder, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

// The real executable, run headless on a data folder of its own: what a player's device
// keeps between two launches.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
// Three bytes that stand before the JSON in a record, which is why substr(3) below gives the bare
// JSON.
const std::string kBom = "\xEF\xBB\xBF";
// Compared byte for byte with the file on disk, so the order of the keys and the lack of spaces
// matter here.
const std::string kDefaultRecord =
    kBom + R"({"ResourceCountList":[0,0,0,0,0,0,0,0],"Wave":0,"PlayerLevels":[0,0,0,0]})";

// A status of -1 means the command did not exit normally.
struct GameRun {
    int status = -1;
    nlohmann::json state;
    std::string log;
};

// `prefix` goes before the program (another user).
GameRun RunGame(const TempFolder& temp, const std::string& seconds, const std::string& extra = "",
                const std::string& prefix = "") {
    const std::string dump = temp / "state.json";
    const std::string log = temp / "log.txt";
    // The old dump and log go first, so a run that dies early cannot be judged by what an earlier
    // run in the same folder left.
    std::remove(dump.c_str());
    std::remove(log.c_str());
    // The prefix is joined on as it is, so it must end with its own space.
    const std::string cmd = prefix + std::string(ISLE_EXE) + " --headless --seconds " + seconds +
                            " --data-dir '" + (temp / "data") + "' --dump-state '" + dump + "' --log '" +
                            log + "' " + extra + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    GameRun run;
    // std::system gives a wait status, not the exit code: an exit with 1 arrives as 256 on Linux,
    // and WEXITSTATUS turns it back into 1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // With false as the last argument a bad dump gives a discarded value instead of an exception,
    // so the caller still reaches its status check and prints the log.
    run.state = nlohmann::json::parse(ReadBytes(dump), nullptr, false);
    run.log = ReadBytes(log);
    return run;
}

TEST(SavedProgress, AFirstLaunchSavesTheDefaultRecordAndSeedsThePreferences) {
    TempFolder temp;
    // Six seconds takes the run past the first autosave, so both that and the save at exit have
    // written the record.
    const GameRun run = RunGame(temp, "6");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(ReadBytes(temp / "data/GameController"), kDefaultRecord);
    const auto prefs = nlohmann::json::parse(ReadBytes(temp / "data/preferences.json"));
    EXPECT_EQ(
        prefs,
        nlohmann::json::parse(
            R"({"Wood":0,"Apple":0,"Stone":0,"Ore":0,"Coin":0,"Plank":0,"Brick":0,"Iron":0,"WaveNumber":0,"Tutorial":0,"TutorialNumber":0})"));
    EXPECT_EQ(run.state["prefs"], prefs);
    EXPECT_EQ(run.state["record"], nlohmann::json::parse(kDefaultRecord.substr(3)));
    EXPECT_EQ(
        run.state["flags"],
        nlohmann::json::parse(R"({"IsGame":true,"IsWarActive":false,"ResetData":false,"TestMode":false})"));
}

TEST(SavedProgress, ARecordEditedByHandIsWhatTheNextRunLoads) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
    // The keys are in another order than the game writes and PlayerLevels is left out. The checks
    // below expect the missing list to be filled with zeros and the file to be written back whole,
    // in the game's own order.
    WriteBytes(temp / "data/GameController", kBom + R"({"Wave":2,"ResourceCountList":[0,0,0,0,50,0,0,0]})");
    const GameRun run = RunGame(temp, "6");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.state["record"]["Wave"], 2);
    EXPECT_EQ(run.state["record"]["ResourceCountList"], nlohmann::json::parse("[0,0,0,0,50,0,0,0]"));
    EXPECT_EQ(run.state["record"]["PlayerLevels"], nlohmann::json::parse("[0,0,0,0]"));
    EXPECT_EQ(ReadBytes(temp / "data/GameController"),
              kBom + R"({"ResourceCountList":[0,0,0,0,50,0,0,0],"Wave":2,"PlayerLevels":[0,0,0,0]})");
}

TEST(SavedProgress, ADamagedRecordLoadsAsTheDefaultAndTheLogSaysWhy) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
    // The text breaks off inside a key, so it cannot be parsed as JSON.
    WriteBytes(temp / "data/GameController", kBom + R"({"Wave":2,"ResourceCou)");
    const GameRun run = RunGame(temp, "1");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.state["record"], nlohmann::json::parse(kDefaultRecord.substr(3)));
    EXPECT_NE(run.log.find("record 'GameController' is damaged"), std::string::npos) << run.log;
    EXPECT_EQ(ReadBytes(temp / "data/GameController.damaged"), kBom + R"({"Wave":2,"ResourceCou)")
        << "what the player had is kept for a closer look";
}

TEST(SavedProgress, EveryWayOfStoppingLeavesTheRecordsAsTheGameShowedThem) {
    // Under five seconds: no autosave has come yet, only the exit saves.
    TempFolder temp;
    const GameRun run = RunGame(temp, "4.5", "--bot --bot-goals gather");
    ASSERT_EQ(run.status, 0) << run.log;
    // Without something gathered the record would equal the default one, and the comparison below
    // would not show that the exit saved the progress.
    ASSERT_NE(run.state["record"]["ResourceCountList"], nlohmann::json::parse("[0,0,0,0,0,0,0,0]"))
        << "the bot gathered something";
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(temp / "data/GameController").substr(3)), run.state["record"]);

    // A terminate signal mid-run ends it the same clean way.
    TempFolder killed;
    std::filesystem::create_directories(killed / "data");
    // The shell puts the game in the background, signals it after two seconds and waits for it.
    // The final wait hands the game's exit code to the shell, so a game killed outright by the
    // signal would show as non-zero.
    const std::string cmd = std::string(ISLE_EXE) + " --headless --seconds 100000 --bot --bot-goals gather" +
                            " --data-dir '" + (killed / "data") + "' --dump-state '" +
                            (killed / "state.json") +
                            "' >/dev/null 2>&1 & pid=$!; sleep 2; kill -TERM $pid; wait $pid";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    const auto state = nlohmann::json::parse(ReadBytes(killed / "state.json"));
    // A clock short of the 100000 seconds asked for shows that the signal ended the run, not the
    // time limit.
    EXPECT_LT(state["clock"].get<double>(), 100000);
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(killed / "data/GameController").substr(3)), state["record"]);
}

// Root reads a file whatever its mode, so the run drops to the nobody user to meet one it
// may not read, as a player's device can.
TEST(SavedProgress, ARecordThatCannotBeReadIsNeverReplacedAndTheGamePlaysOnInMemory) {
    // Only root may hand the files to another user and switch to that user, and setpriv does the
    // switching; elsewhere the test is skipped, not failed.
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and setpriv to run as another user";
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
    // Differs from the default in both wave and coins, so a save made from the default player
    // would show as changed bytes.
    const std::string stored =
        kBom + R"({"ResourceCountList":[0,0,0,0,9,0,0,0],"Wave":2,"PlayerLevels":[0,0,0,0]})";
    WriteBytes(temp / "data/GameController", stored);
    ::chmod((temp / "data/GameController").c_str(), 0);
    // The island of a game two waves on: made with the player's wave in view, it must not be
    // saved again from the default player (wave 0), which would sink the won waves' rafts.
    std::string island = R"({"CellIsOpen":[)";
    // Writes 200 flags, the first 20 true, with a comma before each but the first.
    for (int i = 0; i < 200; ++i)
        island += std::string(i ? "," : "") + (i < 20 ? "true" : "false");
    island = kBom + island + "]}";
    WriteBytes(temp / "data/GroundController", island);
    // Comes after the files are written and gives the whole folder to nobody. The game can then
    // write there, so an unchanged record is not merely the result of a folder closed to it; mode
    // 0 keeps even the owner from reading the record.
    ASSERT_EQ(std::system(("chown -R nobody '" + temp.Path() + "'").c_str()), 0);
    const GameRun run = RunGame(temp, "6", "--bot --bot-goals gather",
                                "setpriv --reuid=nobody --regid=nogroup --clear-groups ");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("cannot read"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("plays on without saving it"), std::string::npos) << run.log;
    // The test itself still runs as root, so it can read the file in spite of its mode.
    EXPECT_EQ(ReadBytes(temp / "data/GameController"), stored) << "the autosave and the exit left it alone";
    EXPECT_EQ(ReadBytes(temp / "data/GroundController"), island) << "nothing made from it is saved either";
    EXPECT_FALSE(std::filesystem::exists(temp / "data/Fight")) << run.log;
    EXPECT_NE(run.log.find("no record is saved in this run"), std::string::npos) << run.log;
}

TEST(SavedProgress, ADataFolderRemovedWhileTheGameRunsIsWrittenAgainAtExit) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
    // The data folder is deleted under the running game, which gets another second before the
    // signal. The log lies beside that folder, not in it, so it outlives the deletion.
    const std::string cmd = std::string(ISLE_EXE) + " --headless --seconds 100000 --data-dir '" +
                            (temp / "data") + "' --log '" + (temp / "log.txt") +
                            "' >/dev/null 2>&1 & pid=$!; sleep 2; rm -rf '" + (temp / "data") +
                            "'; sleep 1; kill -TERM $pid; wait $pid";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    // Nothing changed since the start, so every record is bytes the store had written once.
    for (const char* name : {"GameController", "GroundController", "delivered.json", "preferences.json"})
        EXPECT_TRUE(std::filesystem::exists(temp / ("data/" + std::string(name))))
            << name << "\n"
            << ReadBytes(temp / "log.txt");
    EXPECT_EQ(ReadBytes(temp / "data/GameController"), kDefaultRecord);
    EXPECT_NE(ReadBytes(temp / "log.txt").find("is gone"), std::string::npos);
}

TEST(SavedProgress, ResetAndTestModeComeFromTheCommandLine) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
    // A wave other than the default 0 makes the reset visible: had the record been loaded, the
    // dump would show 3.
    WriteBytes(temp / "data/GameController", kBom + R"({"Wave":3})");
    const GameRun run = RunGame(temp, "0.1", "--reset-data --test-mode");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(ReadBytes(temp / "data/GameController"), kDefaultRecord);
    EXPECT_EQ(run.state["record"]["Wave"], 0);
    EXPECT_EQ(run.state["flags"]["ResetData"], true);
    EXPECT_EQ(run.state["flags"]["TestMode"], true);
}
} // namespace
} // namespace isle
