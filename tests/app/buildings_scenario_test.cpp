#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

// The real executable with the bot playing a new game in test mode: it builds the sawmill
// and the barracks, makes planks and trains warriors; the next launch starts with both
// buildings standing, what was paid still converting and the warriors back.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

nlohmann::json RunGame(const TempFolder& temp, const std::string& args) {
    int status = -1;
    nlohmann::json state = testing::RunTestModeGame(temp, args, &status);
    EXPECT_EQ(status, 0) << args;
    return state;
}

const nlohmann::json* Building(const nlohmann::json& state, const std::string& id) {
    for (const auto& b : state["buildings"])
        if (b["id"] == id) return &b;
    return nullptr;
}

TEST(BuildingsScenario, TheBotBuildsMakesPlanksTrainsWarriorsAndTheNextLaunchKeepsThem) {
    TempFolder temp;
    const nlohmann::json played = RunGame(temp, "--bot --seconds 240");
    ASSERT_TRUE(played.is_object());
    const nlohmann::json* sawmill = Building(played, "sawmill");
    const nlohmann::json* warriors = Building(played, "warriors");
    ASSERT_TRUE(sawmill && warriors) << played["buildings"].dump();
    EXPECT_EQ((*sawmill)["open"], true);
    EXPECT_EQ((*warriors)["open"], true) << "its site is paid partly in planks";
    EXPECT_GE((*sawmill)["made"].get<int>(), 1);
    EXPECT_GE(played["army"]["warriors"].get<int>(), 1) << played["army"].dump();
    const int saved = played["army"]["saved"]["WarriorCount"].get<int>();
    EXPECT_EQ(saved, played["army"]["warriors"].get<int>());

    const nlohmann::json next = RunGame(temp, "--seconds 8");
    for (const std::string id : {"sawmill", "warriors"}) {
        const nlohmann::json* b = Building(next, id);
        ASSERT_TRUE(b) << id;
        EXPECT_EQ((*b)["open"], true) << id;
        const nlohmann::json* before = Building(played, id);
        // What was paid and not converted when the game closed goes on converting.
        if ((*before)["queued"].get<int>() > 0) {
            EXPECT_GE((*b)["made"].get<int>(), 1) << id;
        }
    }
    for (const auto& site : next["sites"])
        if (site["name"] == "SawmillBuildingProccess" || site["name"] == "WarriorsBuildingProccess") {
            EXPECT_EQ(site["done"], true) << site.dump();
        }
    // The saved troops are back and have walked to their idle place beside the barracks.
    EXPECT_GE(next["army"]["warriors"].get<int>(), saved);
    // (Troops finished from the queue after the launch come later in the list, still walking.)
    int seen = 0;
    for (const auto& unit : next["army"]["units"]) {
        if (unit["type"] != "Warrior" || seen++ >= saved) continue;
        const auto& p = unit["position"];
        EXPECT_NEAR(p[0].get<float>(), 6.5f, 2.5f) << unit.dump();
        EXPECT_NEAR(p[2].get<float>(), 2.0f, 2.5f) << unit.dump();
    }
}
} // namespace
} // namespace isle
