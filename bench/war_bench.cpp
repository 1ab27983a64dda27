// The biggest war on the island: 60 soldiers of ours, 100 enemies, 4 towers, 3 walls, arrows
// in flight and every health bar; and the same war eight times over (480 against 800).
// Everyone is made sturdy so the war stays at full size while it is measured. Reports per
// frame: the game's logic (physics steps, navigation, soldiers, arrows, animation), the
// draw-list build, the draw calls and the allocations. Goals on one core: logic <= 0.5 ms
// (p99 <= 1 ms, no frame over 2 ms) at either size, draw list <= 0.5 ms, <= 100 draw calls,
// no allocation per frame once the war runs. After the runs one line sums each size up
// ("war: logic ..." and "war 8x: logic ...") for scripts/perf-report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/battle.h"
#include "content/art/art.h"
#include "content/scenes.h"
#include "content/sound_clips.h"
#include "game/combat/army_controller.h"
#include "game/combat/defense_building.h"
#include "game/combat/flying_arrow.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/pool.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"

namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The new above takes its memory from malloc, so free is its match; GCC cannot see that
// through the replacement and warns once the two meet inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct War {
    isle::Engine engine{5};
    isle::NullRenderBackend backend;
    isle::Renderer renderer{backend};
    // The game's sounds, silent: the war's blows are drained each frame as in the game,
    // rather than piling up in sources no system empties.
    isle::NullAudioBackend silence;
    isle::AudioSystem audio{silence};
    std::unique_ptr<isle::app::Battle> battle;
    explicit War(int times = 1) {
        for (isle::AudioClip& clip : isle::content::SilentSounds())
            audio.AddClip(std::move(clip));
        engine.AddSystem(&audio);
        isle::content::RegisterArt(renderer);
        isle::content::RegisterScenes(engine, {.resetData = true});
        engine.LoadScene(isle::content::kGameScene);
        isle::ArmyController* army = isle::ArmyController::Instance;
        army->_baseWarriorHealth = army->_baseArcherHealth = 1e6f;
        battle = std::make_unique<isle::app::Battle>(engine, isle::app::BattleSetup{.warriors = 40 * times,
                                                                                    .archers = 20 * times,
                                                                                    .enemies = 100 * times,
                                                                                    .towers = 4,
                                                                                    .walls = 3,
                                                                                    .enemyHealth = 1e6f});
        // The towers and walls take the blows of the whole wave: keep them standing.
        for (auto* defense : engine.GetScene().FindAll<isle::DefenseBuilding>())
            defense->Health = 1e6f;
        // Long enough for the pools of arrows and hit effects to have grown to what the war
        // keeps in flight: 25 s at least, then until the pool has made no copy for 40 s. The
        // war eight times over reaches its most only after a minute or more, in bursts.
        size_t copies = 0;
        double grewAt = 0;
        while (engine.Clock() < 25 || (engine.Clock() - grewAt < 40 && engine.Clock() < 600)) {
            battle->Feed(engine);
            engine.Frame(kFrame);
            if (engine.GetPool().CopiesMade() != copies) {
                copies = engine.GetPool().CopiesMade();
                grewAt = engine.Clock();
            }
        }
    }
    ~War() { engine.RemoveSystem(&audio); }
    War(const War&) = delete;
    War& operator=(const War&) = delete;
    int ArrowsInFlight() {
        int n = 0;
        for (auto* a : engine.GetScene().FindAll<isle::FlyingArrow>())
            n += a->IsFlying();
        return n;
    }
};

// What the runs measured, for the closing line.
struct Summary {
    double logicMs = 0, p99Ms = 0, maxMs = 0, logicAllocs = 0;
    double drawListMs = 0, drawAllocs = 0;
    int drawCalls = 0;
};
Summary summaries[2]; // the biggest war, eight times over

void WarLogicFrame(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    Summary& summary = summaries[times > 1];
    War war(times);
    std::vector<double> frameMs;
    frameMs.reserve(1 << 20);
    int mostArrows = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        war.engine.Frame(kFrame);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (frameMs.size() < frameMs.capacity()) frameMs.push_back(took.count());
    }
    const long long made = allocations.load() - before;
    const double frames = static_cast<double>(std::max<size_t>(frameMs.size(), 1));
    mostArrows = std::max(mostArrows, war.ArrowsInFlight());
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        double total = 0;
        for (double ms : frameMs)
            total += ms;
        summary.logicMs = total / frames;
        summary.p99Ms = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
        summary.maxMs = frameMs.back();
    }
    summary.logicAllocs = static_cast<double>(made) / frames;
    state.counters["allocs_per_frame"] = summary.logicAllocs;
    state.counters["p99_us"] = summary.p99Ms * 1000;
    state.counters["max_us"] = summary.maxMs * 1000;
    state.counters["arrows_in_flight"] = mostArrows;
    state.counters["ours"] = static_cast<double>(isle::ArmyController::Instance->WarriorList.size() +
                                                 isle::ArmyController::Instance->ArchersList.size());
    state.counters["enemies"] = war.battle->EnemiesStanding();
}
BENCHMARK(WarLogicFrame)->ArgName("times")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void WarDrawListBuild(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    Summary& summary = summaries[times > 1];
    War war(times);
    // The first build fills the kept lists; the steady state is every build after it.
    war.renderer.BuildDrawList(war.engine);
    int calls = 0;
    const long long before = allocations.load();
    long long built = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const isle::DrawList& list = war.renderer.BuildDrawList(war.engine);
        calls = isle::CountDrawCalls(list);
        benchmark::DoNotOptimize(list.batches.data());
        ++built;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    summary.drawListMs = took.count() / static_cast<double>(built ? built : 1);
    summary.drawAllocs =
        static_cast<double>(allocations.load() - before) / static_cast<double>(built ? built : 1);
    summary.drawCalls = calls;
    state.counters["draw_calls"] = calls;
    state.counters["allocs_per_build"] = summary.drawAllocs;
}
BENCHMARK(WarDrawListBuild)->ArgName("times")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[2] = {"war", "war 8x"};
    for (int k = 0; k < 2; ++k) {
        const Summary& summary = summaries[k];
        std::printf("%s: logic %.3f ms per frame (p99 %.3f, max %.3f), %.1f allocations; "
                    "draw list %.3f ms, %d draw calls, %.1f allocations\n",
                    names[k], summary.logicMs, summary.p99Ms, summary.maxMs, summary.logicAllocs,
                    summary.drawListMs, summary.drawCalls, summary.drawAllocs);
    }
    return 0;
}
