// What the renderer costs on the CPU for the starter island, with no GPU involved.
// Window timings (first frame, frame time under Mesa) come from bench/window_frame_stats.sh.
#include <benchmark/benchmark.h>

#include "content/art/art.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"

namespace {
struct Island {
    isle::Engine engine;
    isle::NullRenderBackend backend;
    isle::Renderer renderer{backend};
    Island() {
        isle::content::RegisterArt(renderer);
        isle::content::RegisterScenes(engine);
        engine.LoadScene(isle::content::kGameScene);
    }
};

void BuildIslandDrawList(benchmark::State& state) {
    Island island;
    size_t instances = 0;
    int calls = 0;
    for (auto _ : state) {
        const isle::DrawList& list = island.renderer.BuildDrawList(island.engine);
        calls = isle::CountDrawCalls(list);
        instances = 0;
        for (const auto& b : list.batches)
            instances += b.instances.size();
        benchmark::DoNotOptimize(list.batches.data());
    }
    state.counters["draw_calls"] = calls;
    state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BuildIslandDrawList)->Unit(benchmark::kMicrosecond);

void IslandFrameWithNullBackend(benchmark::State& state) {
    Island island;
    island.engine.AddSystem(&island.renderer);
    for (auto _ : state)
        island.engine.Frame(1.0f / 60.0f);
    state.counters["draw_calls"] = island.renderer.LastDrawCalls();
}
BENCHMARK(IslandFrameWithNullBackend)->Unit(benchmark::kMicrosecond);

void StartUpArtAndFont(benchmark::State& state) {
    for (auto _ : state) {
        isle::NullRenderBackend backend;
        isle::Renderer renderer(backend);
        renderer.LoadDefaultFont();
        isle::content::RegisterArt(renderer);
        benchmark::DoNotOptimize(renderer.Atlas().Pixels().data());
    }
}
BENCHMARK(StartUpArtAndFont)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
