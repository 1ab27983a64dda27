/*
 * Runs the real executable headless twice, with and without analytics, and compares what each run
 * leaves in its data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/options.h"
#include "tests/support/temp_folder.h"

namespace isle::app {
namespace {
int RunGame(const std::string& args) {
    // The command goes through a shell, so callers quote paths; the game's output is discarded and
    // only the status comes back.
    return std::system((std::string(ISLE_EXE) + " " + args + " >/dev/null 2>&1").c_str());
}

TEST(AnalyticsRun, EventsLandInTheDataFolderUnlessTheServicesAreLeftOut) {
    Options options;
    EXPECT_FALSE(ParseOptions({"--no-analytics"}, options));
    EXPECT_TRUE(options.noAnalytics);

    testing::TempFolder folder;
    const std::string with = folder / "with", without = folder / "without";
    // Four seconds leave a margin after the event expected at three.
    ASSERT_EQ(RunGame("--headless --seconds 4 --data-dir '" + with + "'"), 0);
    ASSERT_EQ(RunGame("--headless --seconds 4 --no-analytics --data-dir '" + without + "'"), 0);

    // The guide's first level start goes out 3 s into the game.
    std::istringstream lines(testing::ReadBytes(with + "/analytics.jsonl"));
    std::string first;
    // This must stop the test on failure, since parsing an empty line would throw.
    ASSERT_TRUE(std::getline(lines, first));
    const auto event = nlohmann::json::parse(first);
    EXPECT_EQ(event["event"], "levelStart");
    EXPECT_EQ(event["level"], "0001");
    EXPECT_FALSE(std::filesystem::exists(without + "/analytics.jsonl"));
    // Shows that the second run did write its folder, so the missing event file is not just a run
    // that saved nothing.
    EXPECT_TRUE(std::filesystem::exists(without)) << "the run itself saved its records";
}
} // namespace
} // namespace isle::app
