#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <sys/wait.h>

#include "content/island_plan.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

// The real executable with the bot playing: it gathers, opens cells and builds, and the
// device keeps the opened cells for the next launch.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

nlohmann::json RunGame(const TempFolder& temp, const std::string& args, int* status) {
    return testing::RunTestModeGame(temp, args, status);
}

// The enemy cells: the raft of a wave being fought is open but saved only once the wave is
// won, so they are left out here.
std::set<std::string> EnemyCells() {
    std::set<std::string> names;
    for (const content::CellPlan& plan : content::IslandCellPlans())
        if (plan.enemyWave >= 0)
            names.insert("Cell " + std::to_string(plan.place.column) + "," + std::to_string(plan.place.row));
    return names;
}

// Closed at the start of a new game, open now.
std::set<std::string> OpenedCells(const nlohmann::json& state, const std::set<std::string>& closedAtStart) {
    std::set<std::string> opened;
    for (const auto& cell : state["cells"])
        if (cell["open"] == true && closedAtStart.count(cell["name"].get<std::string>()))
            opened.insert(cell["name"].get<std::string>());
    return opened;
}

TEST(IslandBuildingScenario, TheBotOpensCellsAndBuildsAndTheCellsStayOpenOnTheNextLaunch) {
    TempFolder temp;
    TempFolder fresh;
    int status = 0;
    const nlohmann::json start = RunGame(fresh, "--seconds 1", &status);
    ASSERT_EQ(status, 0);
    std::set<std::string> closedAtStart;
    for (const auto& cell : start["cells"])
        if (cell["open"] == false && !EnemyCells().count(cell["name"].get<std::string>()))
            closedAtStart.insert(cell["name"].get<std::string>());
    ASSERT_FALSE(closedAtStart.empty()) << start.dump();

    // A player who has won the first wave: the first ring is offered.
    std::filesystem::create_directories(temp / "data");
    testing::WriteBytes(
        temp / "data/GameController",
        "\xEF\xBB\xBF{\"ResourceCountList\":[0,0,0,0,0,0,0,0],\"Wave\":1,\"PlayerLevels\":[0,0,0,0]}");
    const nlohmann::json played = RunGame(temp, "--bot --bot-goals build --seconds 180", &status);
    ASSERT_EQ(status, 0);
    const std::set<std::string> opened = OpenedCells(played, closedAtStart);
    EXPECT_GE(opened.size(), 2u) << played["cells"].dump();
    int built = 0;
    for (const auto& site : played["sites"])
        built += site["done"] == true;
    EXPECT_GE(built, 1) << played["sites"].dump();
    // The island record keeps them, slot by slot in the controller's order.
    const std::string record = ReadBytes(temp / "data/GroundController");
    const nlohmann::json saved = nlohmann::json::parse(record.substr(record.find('{')), nullptr, false);
    ASSERT_TRUE(saved.contains("CellIsOpen")) << record;
    for (const auto& cell : played["cells"])
        if (!EnemyCells().count(cell["name"].get<std::string>())) {
            EXPECT_EQ(saved["CellIsOpen"][cell["index"].get<size_t>()], cell["open"]) << cell.dump();
        }

    const nlohmann::json next = RunGame(temp, "--seconds 1", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(OpenedCells(next, closedAtStart), opened) << next["cells"].dump();
}
} // namespace
} // namespace isle
