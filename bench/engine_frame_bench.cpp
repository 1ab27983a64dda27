// One engine frame with 5,000 components that each have a per-frame callback and 10,000
// routines stepping every frame. Goal: under 1 ms per frame on one core. The rows with
// only callbacks or only routines give the clean per-callback and per-step figures.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace isle {
namespace {
class Ticker : public ComponentOf<Ticker> {
public:
    float value = 0;
    void OnFrame() override { value += GetEngine().DeltaTime(); }
    Routine Spin() {
        for (;;) {
            value += 0.5f;
            co_await NextFrame();
        }
    }
};

void EngineFrame(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < components; ++i)
        tickers.push_back(engine.GetScene().CreateObject("t")->AddComponent<Ticker>());
    for (int i = 0; i < routines; ++i)
        tickers[i % components]->StartRoutine(tickers[i % components]->Spin());
    engine.Frame(1.0f / 60); // first frames out of the way
    for (auto _ : state)
        engine.Frame(1.0f / 60);
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_callback"] =
        benchmark::Counter(frames * components, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_routine_step"] =
        benchmark::Counter(frames * routines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EngineFrame)->Args({5000, 10000})->Args({5000, 0})->Args({1, 10000})->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace isle

BENCHMARK_MAIN();
