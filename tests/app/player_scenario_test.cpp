/*
 * Launches the real executable headless with a scripted drag and reads from its state dump where
 * the player ended up. The test launches twice on one folder, once with the drag and once
 * untouched, and takes the difference between the two positions as the walk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {
namespace fs = std::filesystem;

struct IslandRun {
    int status;
    nlohmann::json state;
};

// --reset-data stands in every command, so the second launch starts afresh although it shares the
// first one's data folder.
IslandRun RunIsland(const fs::path& dir, const std::string& args) {
    const fs::path dump = dir / "s.json";
    const std::string cmd = std::string(ISLE_EXE) + " --headless --reset-data --data-dir " +
                            (dir / "data").string() + " --dump-state " + dump.string() + " " + args +
                            " >/dev/null 2>&1";
    IslandRun r{std::system(cmd.c_str()), nullptr};
    std::ifstream in(dump);
    if (in) r.state = nlohmann::json::parse(in);
    return r;
}

// The process id keeps test processes running side by side out of each other's folder.
fs::path TempDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(PlayerScenario, DragToTheRightWalksAlongPlusXAndComesToRestAfterTheRelease) {
    const fs::path dir = TempDir("islekeep_drag_");
    // The pointer goes from x 360 to 660 at the same height and is held until 3.0; the run lasts 4
    // seconds, which leaves one to come to rest.
    std::ofstream(dir / "drag.txt") << "0.5 press 360 640\n0.6 move 660 640\n3.0 release\n";
    const IslandRun r = RunIsland(dir, "--seconds 4 --input " + (dir / "drag.txt").string());
    ASSERT_EQ(r.status, 0);
    const auto& player = r.state["player"];
    ASSERT_TRUE(player.is_object()) << r.state.dump();
    const auto& p = player["position"];
    EXPECT_NEAR(player["yaw"].get<float>(), 90, 2) << player.dump();
    // Where the character stands when nobody touches the screen.
    const IslandRun still = RunIsland(dir, "--seconds 0.1");
    ASSERT_EQ(still.status, 0);
    const auto& start = still.state["player"]["position"];
    EXPECT_GT(p[0].get<float>() - start[0].get<float>(), 3.0f) << player.dump();
    EXPECT_LT(std::abs(p[2].get<float>() - start[2].get<float>()), 0.5f) << player.dump();
    const auto& v = player["velocity"];
    EXPECT_LT(std::hypot(v[0].get<float>(), v[2].get<float>()), 0.05f) << player.dump();
    EXPECT_EQ(player["state"], "Idle");
    EXPECT_EQ(player["alive"], true);
    fs::remove_all(dir);
}
} // namespace
