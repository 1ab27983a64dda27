/*
 * Drives coroutines from a table of reusable slots. Start runs a routine up to its first
 * suspension, and ResumeDue later steps those whose wait is over, in the order they were started.
 * Step is the one place that resumes a coroutine; it then either records when to wake it or
 * releases the slot. Handles carry the slot's generation, so one to a finished routine stays
 * invalid after the slot is reused.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"

namespace isle {
namespace {
// Game time accumulates in steps of 1/60; this keeps "1 s" from slipping to the next frame.
constexpr double kClockSlack = 1e-7;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.inUse && s.coroutine) s.coroutine.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, uint64_t frame, double clock) {
    auto coroutine = routine.Release();
    if (!coroutine) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.coroutine = coroutine;
    s.owner = owner;
    s.inUse = true;
    s.stopped = false;
    ++running_;
    RoutineHandle handle{index, s.generation};
    // Listed for the pass and with its owner before the first step, so code running in that step
    // can already stop it through the owner.
    order_.push_back(handle);
    owner->routines_.push_back(handle);
    Step(index, frame, clock);
    // A routine that ended within its first step gives back an empty handle.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.index < slots_.size() && slots_[h.index].inUse && slots_[h.index].generation == h.generation &&
           !slots_[h.index].stopped;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Slot& s = slots_[h.index];
    s.stopped = true;
    // A routine may stop itself (say, by deactivating its own object); its frame is freed
    // once it has suspended again.
    if (!s.stepping) Release(h.index);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    // A copy, because Release erases from the owner's list while this loop runs.
    const auto handles = owner->routines_;
    for (RoutineHandle h : handles)
        Stop(h);
}

void RoutineScheduler::Release(uint32_t index) {
    Slot& s = slots_[index];
    if (s.coroutine) s.coroutine.destroy();
    s.coroutine = {};
    // Must come before the generation is raised, or the handle built here would not match the one
    // in the owner's list.
    if (s.owner) std::erase(s.owner->routines_, RoutineHandle{index, s.generation});
    s.owner = nullptr;
    s.inUse = false;
    s.stopped = false;
    ++s.generation;
    --running_;
    free_.push_back(index);
}

void RoutineScheduler::Step(uint32_t index, uint64_t frame, double clock) {
    {
        Slot& s = slots_[index];
        s.stepping = true;
        s.coroutine.promise().wait = Routine::Wait::None;
    }
    auto coroutine = slots_[index].coroutine;
    coroutine.resume(); // may start routines and grow slots_
    // Looked up again, as the reference taken before the resume may dangle once slots_ has grown.
    Slot& s = slots_[index];
    s.stepping = false;
    if (s.stopped || coroutine.done()) {
        Release(index);
        return;
    }
    const auto& p = coroutine.promise();
    // Keeps the routine from resuming twice in one frame, so a wait of 0 seconds ends in the next
    // frame. With a clock of 1.0 and a wait of 0.5, wakeAt is 1.5, reached 30 frames later at 60
    // per second.
    s.waitFrame = frame;
    s.wakeAt = p.wait == Routine::Wait::Seconds ? clock + p.seconds : clock;
}

void RoutineScheduler::ResumeDue(uint64_t frame, double clock) {
    // Routines started during the pass are appended behind this count; they have already had their
    // first step.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const RoutineHandle h = order_[i];
        if (!IsRunning(h)) continue;
        const Slot& s = slots_[h.index];
        if (s.waitFrame >= frame || s.wakeAt > clock + kClockSlack) continue;
        Step(h.index, frame, clock);
    }
    std::erase_if(order_, [this](RoutineHandle h) { return !IsRunning(h); });
}
} // namespace isle
