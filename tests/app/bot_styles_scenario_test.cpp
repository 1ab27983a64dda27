#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/game_run.h"

// The real executable from a fresh folder in test mode, once in each bot style: the
// careless player loses a war among the first three waves, revives, learns and still wins
// the fourth; the full player wins all four without a loss and fights on into the tide.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

struct Played {
    nlohmann::json state;
    std::string log;
};

Played Play(const TempFolder& temp, const std::string& style, int seconds) {
    int status = -1;
    const std::string log = temp / "log.txt";
    Played run{testing::RunTestModeGame(temp,
                                        "--bot --bot-style " + style + " --seconds " +
                                            std::to_string(seconds) + " --log '" + log + "'",
                                        &status),
               ReadBytes(log)};
    EXPECT_EQ(status, 0) << run.log;
    return run;
}

// The university's line for each level bought.
const char* const kUpgradeBought = "Улучшаем параметр ";

// Where a log line starting with `text` is, from `from` on.
size_t Find(const std::string& log, const std::string& text, size_t from = 0) {
    return log.find("\n" + text, from);
}

TEST(BotStylesScenario, TheCarelessPlayerLosesAnEarlyWarRevivesAndStillWinsTheFourth) {
    TempFolder temp;
    const Played run = Play(temp, "careless", 1100);
    ASSERT_FALSE(run.state.is_discarded());
    size_t lost = std::string::npos;
    for (int wave = 0; wave < 3 && lost == std::string::npos; ++wave)
        lost = Find(run.log, "DefeatWar wave " + std::to_string(wave) + "\n");
    ASSERT_NE(lost, std::string::npos) << "no war lost in the first three waves\n" << run.log;
    EXPECT_EQ(run.log.rfind(kUpgradeBought, lost), std::string::npos)
        << "an upgrade bought before it learned";
    const size_t revived = Find(run.log, "ReloadGameToLastSave", lost);
    EXPECT_NE(revived, std::string::npos);
    EXPECT_NE(Find(run.log, "FinishWar wave 3\n", revived), std::string::npos) << run.log;
    EXPECT_GE(run.state["record"]["Wave"], 4);
    EXPECT_EQ(run.state["tutorial"]["active"], false);
}

TEST(BotStylesScenario, TheFullPlayerWinsTheFourWavesWithoutALossAndReachesTheSixthInTheTide) {
    TempFolder temp;
    const Played run = Play(temp, "full", 1400);
    ASSERT_FALSE(run.state.is_discarded());
    for (int wave = 0; wave < 4; ++wave) {
        EXPECT_NE(Find(run.log, "FinishWar wave " + std::to_string(wave) + "\n"), std::string::npos) << wave;
        EXPECT_EQ(Find(run.log, "DefeatWar wave " + std::to_string(wave) + "\n"), std::string::npos) << wave;
    }
    // The fifth won, the sixth fought: the tide's record says so, and so does the HUD's label.
    EXPECT_GE(run.state["record"]["Wave"], 5);
    EXPECT_GE(run.state["tide"]["BestWave"], 6);
    EXPECT_EQ(run.state["tide"]["running"], true);
    EXPECT_NE(Find(run.log, "CallWave wave 5\n"), std::string::npos);
    EXPECT_NE(run.log.find(kUpgradeBought), std::string::npos);
}
} // namespace
} // namespace isle
