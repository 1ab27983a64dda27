#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/temp_folder.h"

// The real executable: the bot follows the guide on the island in test mode, and the next
// launch on the same folder picks the guide up where it was.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

struct GameRun {
    int status = -1;
    nlohmann::json state;
    std::string log;
};

GameRun RunGame(const TempFolder& temp, const std::string& args) {
    const std::string dump = temp / "state.json";
    const std::string log = temp / "log.txt";
    std::remove(dump.c_str());
    std::remove(log.c_str());
    const std::string cmd = std::string(ISLE_EXE) + " --headless --test-mode --data-dir '" + (temp / "data") +
                            "' --dump-state '" + dump + "' --log '" + log + "' " + args + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    GameRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.state = nlohmann::json::parse(ReadBytes(dump), nullptr, false);
    run.log = ReadBytes(log);
    return run;
}

// The analytics lines as "event level" (progression: "progression status level").
std::vector<std::string> Events(const std::string& path) {
    std::vector<std::string> events;
    std::istringstream in(ReadBytes(path));
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.contains("level") || !line["level"].is_string()) continue;
        std::string e = line["event"];
        if (e == "progression") e += " " + line["status"].get<std::string>();
        events.push_back(e + " " + line["level"].get<std::string>());
    }
    return events;
}

std::string Level(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

TEST(TutorialScenario, TheBotFollowsTheGuideAndTheNextLaunchResumesItsStep) {
    TempFolder temp;
    const GameRun first = RunGame(temp, "--bot --seconds 240");
    ASSERT_EQ(first.status, 0) << first.log;
    const int step = first.state["tutorial"]["step"];
    EXPECT_GE(step, 10) << "the bot got stuck in the guide";
    EXPECT_EQ(first.state["prefs"]["TutorialNumber"], step);

    // Level 1 starts first; every step left finishes its level, in order, and starts the next.
    const std::vector<std::string> events = Events(temp / "data/analytics.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "levelStart 0001");
    std::vector<std::string> finished;
    for (const std::string& e : events)
        if (e.rfind("levelFinished", 0) == 0) finished.push_back(e);
    ASSERT_EQ(finished.size(), static_cast<size_t>(step));
    for (int k = 0; k < step; ++k)
        EXPECT_EQ(finished[static_cast<size_t>(k)], "levelFinished " + Level(k + 1));

    const size_t before = events.size();
    const GameRun second = RunGame(temp, "--seconds 4");
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(second.state["tutorial"]["step"], step);
    EXPECT_NE(second.log.find("RaiseLevelStartEvent " + std::to_string(step + 1)), std::string::npos);
    const std::vector<std::string> after = Events(temp / "data/analytics.jsonl");
    // The resumed level starts again, with no progression start.
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before), after.end()),
              std::vector<std::string>{"levelStart " + Level(step + 1)});
}
} // namespace
} // namespace isle
