// islekeep: the game in a window, or headless for tests and bots.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/analytics_services.h"
#include "app/battle.h"
#include "app/bot.h"
#include "app/bot_choice.h"
#include "app/bot_style.h"
#include "app/debug_overlay.h"
#include "app/feedback.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/progress_watch.h"
#include "app/state_dump.h"
#include "app/wave_call.h"
#include "content/art/art.h"
#include "content/scenes.h"
#include "content/version.h"
#include "platform/core/engine.h"
#include "platform/host/host.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/support/log.h"

namespace {
constexpr double kHeadlessFrameTime = 1.0 / 60.0;
constexpr double kWatchedBeforeTheEnd = 1.0; // s

int Fail(const std::string& message) {
    std::fprintf(stderr, "islekeep: %s\n", message.c_str());
    return 2;
}

// A terminate, interrupt or hang-up ends the run the clean way, which saves.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
    stopRequested = 1;
}
void StopOnSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, RequestStop);
}

// Where a window can open at all; asked before the sound device, whose library has much to
// say when it starts on a machine with nothing attached.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool WriteDump(isle::Engine& engine, const std::string& path, const isle::app::Battle* battle) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    nlohmann::json state = isle::app::DumpState(engine);
    if (battle)
        state["battle"] = {{"war", battle->WarStarted()},
                           {"enemies", battle->EnemiesStanding()},
                           {"fallen", battle->EnemiesFallen()}};
    out << state.dump() << '\n';
    return static_cast<bool>(out);
}

// The game's font, meshes and icons: CPU work only, so it may run beside the window's start.
void LoadFontAndArt(isle::Renderer& renderer) {
    if (!renderer.LoadDefaultFont())
        isle::Log(std::string("islekeep: cannot read the font ") + isle::kDefaultFontPath);
    isle::content::RegisterArt(renderer);
}

// The renderer with the game's font, meshes and icons, drawing nowhere until a host
// gives it a backend.
std::unique_ptr<isle::Renderer> MakeRenderer(isle::RenderBackend& backend) {
    auto renderer = std::make_unique<isle::Renderer>(backend);
    LoadFontAndArt(*renderer);
    return renderer;
}
} // namespace

int main(int argc, char** argv) {
    using namespace isle;
    const auto started = std::chrono::steady_clock::now();
    app::Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = app::ParseOptions(args, options)) return Fail(*error);
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("islekeep %s\n", content::GameVersion());
        return 0;
    }
    if (options.headless && !options.seconds) return Fail("--headless needs --seconds S");
    if (auto error = app::CheckOutputFiles(options)) return Fail(*error);
    if (!options.logFile.empty() && !SetLogFile(options.logFile.c_str()))
        return Fail("cannot open log file '" + app::Printable(options.logFile) + "'");

    std::vector<app::PointerEvent> inputEvents;
    if (!options.inputFile.empty()) {
        std::string why;
        auto text = app::ReadInputFile(options.inputFile, why);
        if (!text) return Fail("cannot read input file '" + app::Printable(options.inputFile) + "': " + why);
        std::optional<app::InputScriptError> error;
        inputEvents = app::ParseInputScript(*text, error);
        if (error)
            return Fail(app::Printable(options.inputFile) + ":" + std::to_string(error->line) + ": " +
                        error->message);
    }
    app::InputScriptPlayer input(std::move(inputEvents));
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr, "islekeep: no display to open a window on (try --headless, or xvfb-run)\n");
        return 3;
    }
    StopOnSignals();

    // A window's font and meshes are made on another thread while the engine, the island
    // and the window start up; the window joins it before its first frame.
    NullRenderBackend nowhere;
    std::unique_ptr<Renderer> renderer;
    std::future<void> rendererMade;
    if (!options.headless) {
        renderer = std::make_unique<Renderer>(nowhere);
        rendererMade = std::async(std::launch::async, [r = renderer.get()] { LoadFontAndArt(*r); });
    }

    app::DebugOverlay overlay(options.overlay);
    Engine engine(options.seed);
    engine.SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    const std::string dataFolder = DefaultDataFolder(options.dataDir);
    if (dataFolder.empty())
        Log("islekeep: no home folder and no --data-dir; progress is kept in memory only");
    std::optional<app::Feedback> feedback;
    std::optional<app::AnalyticsServices> analytics;
    std::optional<app::Bot> bot;
    std::optional<app::Battle> battle;
    // A bot that stops getting anywhere says where the island stands.
    app::ProgressWatch watch;
    if (options.logClock) SetLogClock([&engine] { return engine.Clock(); });
    // The save folder, sound, scenes and the island; with a window this runs on another
    // thread while the window opens (nothing else touches the engine until it is joined).
    const auto setUp = [&] {
        engine.GetStorage().Open(dataFolder);
        // The sync of each save happens on a writer thread, never inside a frame.
        engine.GetStorage().Files().SetWriteBehind(true);
        // Headless runs hear nothing; the null backend records what would have played.
        feedback.emplace(engine, options.headless ? app::SoundOutput::None : app::SoundOutput::Device);
        analytics.emplace(engine, dataFolder, !options.noAnalytics);
        content::RegisterScenes(engine, {.resetData = options.resetData, .testMode = options.testMode});
        engine.LoadScene(content::kStartScene);
        if (options.bot)
            bot.emplace(app::MakeBotGoals(engine, options.botGoals, options.seed,
                                          *app::ParseBotStyle(options.botStyle)));
        if (!options.battle.empty()) battle.emplace(engine, *app::ParseBattle(options.battle));
    };
    std::future<void> setUpDone;
    if (options.headless)
        setUp();
    else
        setUpDone = std::async(std::launch::async, setUp);

    int code = 0;
    if (!options.headless) {
        host::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.seconds = options.seconds;
        window.screenshot = options.screenshot;
        window.frameStats = options.frameStats;
        window.started = started;
        window.beforeFirstFrame = [&] {
            setUpDone.get();
            rendererMade.get();
            overlay.SetRenderer(renderer.get());
            engine.AddSystem(&overlay);
            engine.AddSystem(renderer.get());
        };
        window.onFunctionKey = [&overlay](int key) {
            if (key == 3) overlay.Toggle();
        };
        window.shouldStop = [] { return stopRequested != 0; };
        window.beforeFrame = [&input, &bot, &battle, &watch, &options](Engine& e, double delta) {
            input.Feed(e.Pointer(),
                       e.Clock() + std::min(delta, static_cast<double>(e.MaxFrameDelta())) * e.TimeScale());
            if (bot) {
                bot->Feed(e);
                watch.Check(e);
            }
            if (battle) battle->Feed(e);
            app::CallWaveWhenDue(e, options.callWaveAt);
        };
        code = host::RunWindow(engine, *renderer, window);
        if (setUpDone.valid()) setUpDone.get(); // the window never opened
        engine.RemoveSystem(renderer.get());
    } else {
        if (options.overlay) engine.AddSystem(&overlay);
        const auto frames = static_cast<long long>(*options.seconds / kHeadlessFrameTime + 0.5);
        // No one watches a headless run but the frame it keeps at the end: its looks are
        // worked out only over the last second, long enough for every fade and ease to
        // stand where it would after a whole run of watched frames.
        const bool keepsAFrame = !options.screenshot.empty() || !options.dumpState.empty();
        const long long watchedFrom =
            frames - static_cast<long long>(kWatchedBeforeTheEnd / kHeadlessFrameTime);
        engine.SetWatched(options.overlay);
        for (long long i = 0; i < frames && !stopRequested; ++i) {
            if (keepsAFrame && i >= watchedFrom) engine.SetWatched(true);
            input.Feed(engine.Pointer(), engine.Clock() + kHeadlessFrameTime * engine.TimeScale());
            if (bot) {
                bot->Feed(engine);
                watch.Check(engine);
            }
            if (battle) battle->Feed(engine);
            app::CallWaveWhenDue(engine, options.callWaveAt);
            engine.Frame(static_cast<float>(kHeadlessFrameTime));
        }
        if (!options.screenshot.empty()) {
            // Headless runs draw only the frame they keep.
            auto renderer = MakeRenderer(nowhere);
            std::string error;
            if (!host::CaptureOffscreen(engine, *renderer, options.screenshot, error))
                code = Fail("cannot write screenshot '" + app::Printable(options.screenshot) + "': " + error);
        }
    }

    // However the run ended, every record is saved as the game showed it, and on disk.
    engine.GetStorage().SaveAll();
    engine.GetStorage().Files().Flush();
    SetLogClock(nullptr);
    if (!options.dumpState.empty() && !WriteDump(engine, options.dumpState, battle ? &*battle : nullptr))
        return Fail("cannot write state dump '" + app::Printable(options.dumpState) + "'");
    return code;
}
