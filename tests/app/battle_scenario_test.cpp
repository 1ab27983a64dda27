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
} // namespace
} // namespace isle
