#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"

// The real executable from a fresh folder in test mode: the bot follows the guide to its
// end and wins all four waves, with no stretch where nothing moves on.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

TEST(WholeGameScenario, TheBotFinishesTheGuideAndWinsAllFourWavesFromAFreshStart) {
    TempFolder temp;
    int status = -1;
    const std::string log = temp / "log.txt";
    const nlohmann::json state =
        testing::RunTestModeGame(temp, "--bot --seconds 780 --log '" + log + "'", &status);
    const std::string lines = ReadBytes(log);
    ASSERT_EQ(status, 0) << lines;
    ASSERT_FALSE(state.is_discarded());

    EXPECT_GE(state["record"]["Wave"], 4); // the tide may have begun
    EXPECT_EQ(state["tutorial"]["active"], false);
    EXPECT_EQ(state["prefs"]["Tutorial"], 1);
    EXPECT_EQ(lines.find("bot: no progress"), std::string::npos) << lines;
    for (int wave = 0; wave < 4; ++wave)
        EXPECT_NE(lines.find("FinishWar wave " + std::to_string(wave)), std::string::npos) << wave;

    // Every step finished once and in order, and the end of the guide told as such.
    std::vector<std::string> finished;
    bool ended = false;
    std::istringstream in(ReadBytes(temp / "data/analytics.jsonl"));
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        if (line.value("event", "") == "levelFinished") finished.push_back(line.value("level", ""));
        if (line.value("event", "") == "upgrade")
            ended = line.value("contentId", "") == "AllContentIsConsume";
    }
    ASSERT_EQ(finished.size(), 33u);
    for (size_t k = 0; k < finished.size(); ++k) {
        std::string level = std::to_string(k + 1);
        EXPECT_EQ(finished[k], std::string(4 - level.size(), '0') + level);
    }
    EXPECT_TRUE(ended);
}
} // namespace
} // namespace isle
