#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/options.h"

namespace isle::app {
namespace {
struct RunResult {
    int status;
    std::string err;
};

RunResult RunIslekeep(const std::string& args) {
    const auto errFile =
        std::filesystem::temp_directory_path() / ("islekeep_err_" + std::to_string(::getpid()));
    const std::string cmd = std::string(ISLE_EXE) + " " + args + " >/dev/null 2>" + errFile.string();
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(errFile);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
}

TEST(CommandLine, ParsesValuesAndRejectsBadOnesWithAMessage) {
    Options o;
    EXPECT_FALSE(ParseOptions({"--headless", "--seconds", "2.5", "--seed=7", "--size", "360x640"}, o));
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    EXPECT_FALSE(o.bot);
    EXPECT_FALSE(ParseOptions({"--bot-goals", "gather"}, o));
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.botGoals, "gather");

    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    for (const Bad& b :
         {Bad{{"--seconds", "abc"}, "--seconds"}, Bad{{"--seconds"}, "needs a value"},
          Bad{{"--seconds", "-1"}, "--seconds"}, Bad{{"--size", "720"}, "--size"},
          Bad{{"--seed", "x"}, "--seed"}, Bad{{"--frobnicate"}, "unknown option"},
          Bad{{"--headless=yes"}, "takes no value"}, Bad{{"--bot-goals", "fight"}, "--bot-goals"}}) {
        Options bad;
        auto error = ParseOptions(b.args, bad);
        ASSERT_TRUE(error) << b.args[0];
        EXPECT_NE(error->find(b.mentions), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos);
    }
}

TEST(CommandLine, BadArgumentsExitWithStatusTwo) {
    const RunResult r = RunIslekeep("--headless --seconds abc");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--seconds"), std::string::npos) << r.err;
    EXPECT_EQ(RunIslekeep("--no-such-flag").status, 2);

    const auto script =
        std::filesystem::temp_directory_path() / ("islekeep_bad_input_" + std::to_string(::getpid()));
    std::ofstream(script) << "0.5 press 10 10\n0.6 wiggle\n";
    const RunResult bad = RunIslekeep("--headless --seconds 1 --input " + script.string());
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(":2:"), std::string::npos) << bad.err;
    std::filesystem::remove(script);
    EXPECT_EQ(RunIslekeep("--help").status, 0);
}

TEST(CommandLine, HeadlessRunDumpsTheStateAtTheRequestedClock) {
    const auto dir = std::filesystem::temp_directory_path() / ("islekeep_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto dump = dir / "s.json";
    const RunResult r = RunIslekeep("--headless --seconds 10 --data-dir " + (dir / "data").string() +
                                    " --dump-state " + dump.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in);
    EXPECT_NEAR(state["clock"].get<double>(), 10.0, 1.0 / 60);
    EXPECT_EQ(state["frames"].get<int>(), 600);
    EXPECT_TRUE(state["pending"].is_array());

    // Same seed, same run: the dumps match byte for byte.
    const auto again = dir / "again.json";
    ASSERT_EQ(RunIslekeep("--headless --seconds 10 --data-dir " + (dir / "data2").string() +
                          " --dump-state " + again.string())
                  .status,
              0);
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(slurp(dump), slurp(again));
    std::filesystem::remove_all(dir);
}
} // namespace
} // namespace isle::app
