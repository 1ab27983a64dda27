// islekeep: the game in a window, or headless for tests and bots.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/feedback.h"
#include "app/options.h"
#include "app/state_dump.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/support/log.h"

namespace {
constexpr double kHeadlessFrameTime = 1.0 / 60.0;

int Fail(const std::string& message) {
    std::fprintf(stderr, "islekeep: %s\n", message.c_str());
    return 2;
}

bool WriteDump(isle::Engine& engine, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << isle::app::DumpState(engine).dump() << '\n';
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv) {
    using namespace isle;
    app::Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = app::ParseOptions(args, options)) return Fail(*error);
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (!options.logFile.empty() && !SetLogFile(options.logFile.c_str()))
        return Fail("cannot open log file '" + options.logFile + "'");

    if (!options.headless) {
        Log("islekeep: the window is not built yet; running headless");
        options.headless = true;
    }
    if (!options.seconds) return Fail("--headless needs --seconds S");

    Engine engine(options.seed);
    engine.SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    // Headless runs hear nothing; the null backend records what would have played.
    app::Feedback feedback(engine, app::DataFolder(options.dataDir),
                           options.headless ? app::SoundOutput::None : app::SoundOutput::Device);
    content::RegisterScenes(engine);
    engine.LoadScene(content::kGameScene);

    const auto frames = static_cast<long long>(*options.seconds / kHeadlessFrameTime + 0.5);
    for (long long i = 0; i < frames; ++i) engine.Frame(static_cast<float>(kHeadlessFrameTime));

    if (!options.dumpState.empty() && !WriteDump(engine, options.dumpState))
        return Fail("cannot write state dump '" + options.dumpState + "'");
    return 0;
}
