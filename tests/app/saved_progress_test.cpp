#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"

// The real executable, run headless on a data folder of its own: what a player's device
// keeps between two launches.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
const std::string kBom = "\xEF\xBB\xBF";
const std::string kDefaultRecord =
    kBom + R"({"ResourceCountList":[0,0,0,0,0,0,0,0],"Wave":0,"PlayerLevels":[0,0,0,0]})";

struct GameRun {
    int status = -1;
    nlohmann::json state;
    std::string log;
};

GameRun RunGame(const TempFolder& temp, const std::string& seconds, const std::string& extra = "") {
    const std::string dump = temp / "state.json";
    const std::string log = temp / "log.txt";
    std::remove(dump.c_str());
    std::remove(log.c_str());
    const std::string cmd = std::string(ISLE_EXE) + " --headless --seconds " + seconds + " --data-dir '" +
                            (temp / "data") + "' --dump-state '" + dump + "' --log '" + log + "' " + extra +
                            " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    GameRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.state = nlohmann::json::parse(ReadBytes(dump), nullptr, false);
    run.log = ReadBytes(log);
    return run;
}

TEST(SavedProgress, AFirstLaunchSavesTheDefaultRecordAndSeedsThePreferences) {
    TempFolder temp;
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
    WriteBytes(temp / "data/GameController", kBom + R"({"Wave":2,"ResourceCou)");
    const GameRun run = RunGame(temp, "1");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.state["record"], nlohmann::json::parse(kDefaultRecord.substr(3)));
    EXPECT_NE(run.log.find("record 'GameController' is damaged"), std::string::npos) << run.log;
}

TEST(SavedProgress, ResetAndTestModeComeFromTheCommandLine) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "data");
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
