#include "platform/core/routine_frames.h"

#include <mutex>
#include <new>

namespace isle {
namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32; // frames up to 2 KB are kept

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::mutex lock; // scenes may be built on a worker thread at start-up
    FreeFrame* heads[kClasses] = {};
};

// Never destroyed: a routine may end during the exit of a static engine.
FrameLists& Lists() {
    static FrameLists* lists = new FrameLists;
    return *lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}
} // namespace

void* TakeRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FrameLists& lists = Lists();
    {
        std::lock_guard guard(lists.lock);
        if (FreeFrame* f = lists.heads[c]) {
            lists.heads[c] = f->next;
            return f;
        }
    }
    return ::operator new((c + 1) * kGrain);
}

void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FrameLists& lists = Lists();
    std::lock_guard guard(lists.lock);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
}
} // namespace isle
