// What the renderer costs on the CPU for the starter island, with no GPU involved.
// Window timings (first frame, frame time under Mesa) come from bench/window_frame_stats.sh.
#include <benchmark/benchmark.h>

#include "content/art/art.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sun_view.h"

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

// Shadow map texels per square metre, against the map spread over the whole shadowed square.
double ShadowDetailGain(const isle::DrawList& list) {
    const isle::WorldLook& env = list.lighting.environment;
    const isle::Mat4 whole =
        isle::SunProjection(env, isle::Vec2{1}, isle::Vec2{0}, list.lighting.shadowMapSize) *
        isle::SunView(list.lighting.sunDirection, env);
    const isle::Mat4 scale = list.lighting.lightViewProjection * glm::inverse(whole);
    return static_cast<double>(scale[0][0] * scale[1][1]);
}

// culling 1 is what the game draws; 0 puts every mesh in both passes, the cost to beat.
void BuildIslandDrawList(benchmark::State& state) {
    Island island;
    island.renderer.culling = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(island.renderer.BuildDrawList(island.engine).batches.data());
    const isle::DrawList& list = island.renderer.BuildDrawList(island.engine);
    size_t onScreen = 0, casters = 0;
    for (const auto& b : list.batches) {
        onScreen += b.onScreen;
        casters += b.castsShadow ? b.instances.size() : 0;
    }
    state.counters["draw_calls"] = isle::CountDrawCalls(list);
    state.counters["on_screen"] = static_cast<double>(onScreen);
    state.counters["casters"] = static_cast<double>(casters);
    state.counters["shadow_detail_x"] = ShadowDetailGain(list);
}
BENCHMARK(BuildIslandDrawList)->ArgName("culling")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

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
