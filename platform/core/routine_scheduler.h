#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace isle {
class Component;

// Runs every component's routines. A routine belongs to the component that started it and
// ends when that component's object is deactivated or destroyed.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine, uint64_t frame, double clock);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopAllOf(Component* owner);
    // Resumes routines that waited one frame, or whose wait of game time ran out.
    void ResumeDue(uint64_t frame, double clock);
    size_t RunningCount() const { return running_; }

private:
    struct Slot {
        co::coroutine_handle<Routine::promise_type> coroutine{};
        Component* owner = nullptr;
        uint32_t generation = 0;
        double wakeAt = 0;
        uint64_t waitFrame = 0;
        bool inUse = false;
        bool stepping = false;
        bool stopped = false;
    };
    void Step(uint32_t index, uint64_t frame, double clock);
    void Release(uint32_t index);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<RoutineHandle> order_; // in start order, compacted after each pass
    size_t running_ = 0;
};
} // namespace isle
