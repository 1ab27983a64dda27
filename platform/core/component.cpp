/*
 * Links a component to the engine's services through the object that owns it, so these methods
 * need object_ to be set. Routines and delayed calls are passed on to the engine's scheduler and
 * queue, stamped with its current clock.
 */
#include "platform/core/component.h"

#include <cstring>

#include "platform/core/engine.h"

namespace isle {
void* ZeroedComponentMemory(size_t size) {
    void* at = ::operator new(size);
    std::memset(at, 0, size);
    return at;
}

uint32_t NextComponentTypeId() {
    // Ids count up from 0 without gaps, which lets ComponentRegistry use them directly as list
    // indexes.
    static uint32_t next = 0;
    return next++;
}

Transform& Component::GetTransform() const {
    return object_->transform;
}
Engine& Component::GetEngine() const {
    return object_->GetScene().GetEngine();
}
bool Component::IsActiveAndEnabled() const {
    return enabled && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // As on the engines the game was made for, an inactive object cannot start routines.
    if (!object_->ActiveInHierarchy()) return {};
    Engine& e = GetEngine();
    return e.Routines().Start(this, std::move(routine), e.FrameCount(), e.Clock());
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) GetEngine().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAllOf(this);
}

void Component::ScheduleInvocation(const char* name, InvocationQueue::Call call, float delay) {
    Engine& e = GetEngine();
    // The due time is absolute: a delay of 0.5 asked for at clock 12 falls due at 12.5.
    e.Invocations().Schedule(object_, name, call, e.Clock() + delay);
}
} // namespace isle
