#pragma once
#include <cstdint>

namespace isle {
// Index + generation into the scene's object slots. A handle outlives its object safely:
// it stops resolving when the object is destroyed or goes back to the pool.
struct ObjectHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// The same, for routines on a component's scheduler.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return index != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};
} // namespace isle
