// Heap allocations per frame in steady state: the building bot on the real island, headless,
// with every allocation counted. The first minute is left out (the island opens, pools
// fill); the next minute is counted. Prints "allocations: N per frame (M frames)", then the
// same with the saves going to a data folder through the writer thread, as the game runs.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include "app/bot.h"
#include "app/bot_choice.h"
#include "app/feedback.h"
#include "content/scenes.h"
#include "platform/core/engine.h"

namespace {
std::atomic<unsigned long long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
constexpr int kCounted = 60 * 60;

// Allocations per counted frame; `folder` empty keeps the saves in memory.
double CountedPerFrame(const std::string& folder) {
    using namespace isle;
    constexpr float kFrame = 1.0f / 60;
    Engine engine(7);
    if (!folder.empty()) {
        engine.GetStorage().Open(folder);
        engine.GetStorage().Files().SetWriteBehind(true);
    }
    app::Feedback feedback(engine, app::SoundOutput::None);
    content::RegisterScenes(engine, {.resetData = true});
    engine.LoadScene(content::kGameScene);
    app::Bot bot(app::MakeBotGoals(engine, "build", 7));
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.Feed(engine);
            engine.Frame(kFrame);
        }
    };
    run(60 * 60);
    const unsigned long long before = g_allocations.load();
    run(kCounted);
    return static_cast<double>(g_allocations.load() - before) / kCounted;
}
} // namespace

int main() {
    std::printf("allocations: %.3f per frame (%d frames of the building bot after its first minute)\n",
                CountedPerFrame(""), kCounted);
    char folder[] = "/tmp/islekeep_bench_allocations_XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    const double onDisk = CountedPerFrame(folder);
    std::filesystem::remove_all(folder);
    std::printf("allocations with a data folder: %.3f per frame (the writer thread's included)\n", onDisk);
    return 0;
}
