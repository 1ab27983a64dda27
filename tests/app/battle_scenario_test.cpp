#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/temp_folder.h"

// A war on the real island, set up at once: six warriors and four archers of ours against
// fourteen enemies on the front, played headless with a fixed seed. It ends with one side
// gone, and the same seed plays it the same way.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

nlohmann::json RunBattle(const TempFolder& temp, const std::string& name, int seed) {
    const std::string dump = temp / (name + ".json");
    const std::string cmd = std::string(ISLE_EXE) + " --headless --seconds 40 --seed " +
                            std::to_string(seed) + " --battle 6,4,14 --data-dir '" + (temp / name) +
                            "' --dump-state '" + dump + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return nlohmann::json::parse(ReadBytes(dump));
}

TEST(BattleScenario, TroopsAgainstAWaveEndWithOneSideGoneTheSameWayEveryTime) {
    TempFolder temp;
    const nlohmann::json first = RunBattle(temp, "first", 3);
    const nlohmann::json again = RunBattle(temp, "again", 3);
    const nlohmann::json& army = first["army"];
    const nlohmann::json& battle = first["battle"];
    ASSERT_TRUE(battle["war"].get<bool>());
    const int ours = army["warriors"].get<int>() + army["archers"].get<int>();
    const int enemies = battle["enemies"].get<int>();
    EXPECT_TRUE(ours == 0 || enemies == 0) << ours << " of ours and " << enemies << " enemies still stand";
    EXPECT_GT(battle["fallen"].get<int>(), 0);
    // Our fallen stay listed until the war is over; the saved counts never drop.
    EXPECT_EQ(ours + army["dead"].get<int>(), 10);
    EXPECT_EQ(army["saved"]["WarriorCount"], 6);
    // Same seed, same battle, down to every position and pending re-check.
    EXPECT_EQ(first["army"], again["army"]);
    EXPECT_EQ(first["battle"], again["battle"]);
    EXPECT_EQ(first["pending"], again["pending"]);
    EXPECT_EQ(first["player"], again["player"]);
}
// The battle builds the towers and walls it was asked for at its own places, and leaves the
// island's own as the player left them, in play and on disk.
TEST(BattleScenario, BuildsExactlyTheDefensesAskedForAndNoneOfTheIslands) {
    struct Case {
        const char* battle;
        int towers, walls;
    };
    for (const Case& c : {Case{"2,0,3", 0, 0}, Case{"2,0,3,1,2", 1, 2}}) {
        SCOPED_TRACE(c.battle);
        TempFolder temp;
        const auto run = [&](const std::string& args) {
            const std::string dump = temp / "state.json";
            const std::string cmd = std::string(ISLE_EXE) + " --headless --seed 3 --data-dir '" +
                                    (temp / "data") + "' --dump-state '" + dump + "' " + args +
                                    " >/dev/null 2>&1";
            EXPECT_EQ(std::system(cmd.c_str()), 0);
            return nlohmann::json::parse(ReadBytes(dump));
        };
        const nlohmann::json battle = run(std::string("--seconds 4 --battle ") + c.battle);
        EXPECT_EQ(battle["army"]["towers"], c.towers);
        EXPECT_EQ(battle["army"]["walls"], c.walls);
        const nlohmann::json after = run("--seconds 2");
        EXPECT_EQ(after["army"]["towers"], 0) << "the island's towers were never built";
        EXPECT_EQ(after["army"]["walls"], 0);
    }
}
} // namespace
} // namespace isle
