#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace isle::app {
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::string dataDir;
    std::string logFile;
    std::string dumpState;
    std::string inputFile;
    bool resetData = false;
    bool testMode = false;
    bool noAnalytics = false;
    std::string screenshot;
    bool frameStats = false;
    bool bot = false;
    std::string botGoals = "war"; // war, build, gather or wander
    int width = 720;
    int height = 1280;
    bool help = false;
};

// Fills options from the command line; on a bad argument returns the one-line message.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);
std::string HelpText();
} // namespace isle::app
