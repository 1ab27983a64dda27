#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/temp_folder.h"

// The bot on the real island from a fresh data folder: two minutes of gathering put every
// raw kind into the inventory, the display and the saved record.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

TEST(GatheringScenario, TheBotGathersEveryRawKindAndTheRecordKeepsThem) {
    TempFolder temp;
    const std::string dump = temp / "s.json";
    // 120 s of gathering, then 6 s more so the periodic save has written it.
    const std::string cmd = std::string(ISLE_EXE) +
                            " --headless --bot-goals gather --seconds 126 --data-dir '" + (temp / "data") +
                            "' --dump-state '" + dump + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto state = nlohmann::json::parse(ReadBytes(dump));
    const auto& held = state["record"]["ResourceCountList"];
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_GT(held[kind].get<int>(), 0) << kind << " " << held.dump();
    EXPECT_EQ(state["resourceUI"]["visibleRows"], nlohmann::json::parse(R"(["Wood","Apple","Stone","Ore"])"));
    ASSERT_FALSE(state["sources"].empty());

    std::string saved = ReadBytes(temp / "data/GameController");
    ASSERT_GT(saved.size(), 3u);
    const auto record = nlohmann::json::parse(saved.substr(3)); // after the byte-order mark
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_GT(record["ResourceCountList"][kind].get<int>(), 0) << kind << " " << saved;
}
} // namespace
} // namespace isle
