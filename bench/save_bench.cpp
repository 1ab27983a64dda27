// Saving without hitches. Goal: no frame over 2 ms because of a save, with every record
// still written to a temporary file, synced and renamed. The game scene runs on a real
// data folder with its inventory changing every frame, so every 5 s autosave writes;
// "max_frame_ms" is the longest frame, "max_save_frame_ms" the longest frame that saved.
// Write-behind (what the game runs with) against writing on the frame.
//
// Loading big files: preferences with 20,000 and 60,000 keys load in linear time, and a
// record past the size cap (200 MB here) is refused without being read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "platform/core/engine.h"
#include "platform/support/log.h"

namespace isle {
namespace {
using Clock = std::chrono::steady_clock;

std::filesystem::path FreshFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("islekeep_bench_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void FrameWithAutosave(benchmark::State& state) {
    SetLogToStderr(false);
    const bool behind = state.range(0) != 0;
    const auto folder = FreshFolder(behind ? "behind" : "onframe");
    double maxFrame = 0, maxSaveFrame = 0;
    {
        Engine engine(1);
        engine.GetStorage().Open(folder.string());
        engine.GetStorage().Files().SetWriteBehind(behind);
        content::RegisterScenes(engine, {});
        engine.LoadScene(content::kGameScene);
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0f / 60);
        // SaveAll runs every saver: this one marks the frame that saved.
        bool saved = false;
        engine.GetStorage().AddSaver(&saved, [&saved] { saved = true; });
        for (auto _ : state) {
            GameController::Instance->Data.ResourceCountList[0] += 1; // the save has news
            saved = false;
            const auto start = Clock::now();
            engine.Frame(1.0f / 60);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            maxFrame = std::max(maxFrame, ms);
            if (saved) maxSaveFrame = std::max(maxSaveFrame, ms);
        }
        engine.GetStorage().RemoveSaver(&saved);
        engine.GetStorage().Files().Flush();
    }
    state.counters["max_frame_ms"] = maxFrame;
    state.counters["max_save_frame_ms"] = maxSaveFrame;
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameWithAutosave)->Arg(1)->Arg(0)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void PreferencesLoad(benchmark::State& state) {
    SetLogToStderr(false);
    const auto folder = FreshFolder("prefs");
    {
        std::ofstream out(folder / "preferences.json");
        out << "{";
        for (int64_t i = 0; i < state.range(0); ++i)
            out << (i ? ",\"" : "\"") << "key" << i << "\":" << i;
        out << "}";
    }
    for (auto _ : state) {
        Storage storage;
        storage.Open(folder.string());
        benchmark::DoNotOptimize(storage.Prefs().All().size());
    }
    std::filesystem::remove_all(folder);
}
// 60,000 keys is about the size cap; 100,000 is over it and refused unread.
BENCHMARK(PreferencesLoad)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond);

void OversizedRecordLoad(benchmark::State& state) {
    SetLogToStderr(false);
    const auto folder = FreshFolder("big");
    {
        std::ofstream out(folder / "GameController");
        out << kByteOrderMark << "{\"Wave\":1,\"Pad\":\"" << std::string(200u << 20, 'x') << "\"}";
    }
    for (auto _ : state) {
        FileStore files;
        files.SetFolder(folder.string());
        benchmark::DoNotOptimize(Load(files, "GameController", PlayerData{}));
        std::filesystem::rename(folder / "GameController.damaged", folder / "GameController");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(OversizedRecordLoad)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace isle

BENCHMARK_MAIN();
