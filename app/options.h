#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace isle::app {
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::string dataDir;
    std::string logFile;
    bool logClock = false;
    std::string dumpState;
    std::string inputFile;
    bool resetData = false;
    bool testMode = false;
    bool noAnalytics = false;
    std::string screenshot;
    bool frameStats = false;
    bool overlay = false;
    bool bot = false;
    std::string botGoals = "war";  // war, build, gather or wander
    std::string botStyle = "full"; // full or careless: how the war goals play
    // A war set up at once: "W,A,E" or "W,A,E,T,L" (warriors, archers, enemies, towers, walls).
    std::string battle;
    // Game time at which the next wave is called, whatever the army (the war soak's losses).
    std::optional<double> callWaveAt;
    int width = 720;
    int height = 1280;
    bool help = false;
    bool version = false;
};

// Fills options from the command line; on a bad argument returns the one-line message.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);
// The one-line message when a file the run would write at its end (state dump, screenshot,
// log) cannot be written: told before the run, not after it.
std::optional<std::string> CheckOutputFiles(const Options& options);
// The text safe to print on a terminal: control bytes and broken UTF-8 as \xNN, cut short.
std::string Printable(std::string_view text);
std::string HelpText();
} // namespace isle::app
