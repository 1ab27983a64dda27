/*
 * Lends out copies of template objects and keeps returned ones switched off for the next request.
 * Each copy is tracked by its serial, which stays the same from outing to outing, while its
 * handles are invalidated on return. Take prefers a waiting copy and instantiates only when none
 * is left; Return puts it back on the list of its original. Delayed returns go through the
 * engine's invocation queue and carry the outing they were meant for.
 */
#include "platform/core/pool.h"

#include <utility>

#include "platform/core/engine.h"

namespace isle {
namespace {
// Every component of the copy and its children, active or not.
template <class F> void ForEachComponent(SceneObject& object, F&& f) {
    for (const auto& c : object.Components())
        f(*c);
    for (Transform* child : object.transform.Children())
        ForEachComponent(child->Object(), f);
}
} // namespace

SceneObject* Pool::ResolveRef(Ref r) const {
    return scene_.IsAlive(r.slot, r.serial) ? scene_.ObjectInSlot(r.slot) : nullptr;
}

SceneObject* Pool::Take(const SceneObject& original, std::optional<Vec3> position, Transform* parent) {
    auto& waiting = waiting_[original.Serial()];
    while (!waiting.empty()) {
        SceneObject* copy = ResolveRef(waiting.back());
        waiting.pop_back();
        // A copy can be destroyed while it waits, for instance along with its parent; its entry is
        // dropped and the next one tried.
        if (!copy) continue;
        CopyState& state = copies_[copy->Serial()];
        state.out = true;
        ++state.outings;
        // The mark is cleared before the callbacks, because the invocation queue ignores calls for
        // an object that is in the pool.
        scene_.MarkInPool(*copy, false);
        copy->transform.SetParent(parent, false);
        if (position) copy->transform.SetPosition(*position);
        ForEachComponent(*copy, [](Component& c) { c.OnTakenFromPool(); });
        copy->SetActive(true);
        return copy;
    }
    SceneObject* copy =
        position ? scene_.Instantiate(original, *position, parent) : scene_.Instantiate(original, parent);
    // CopyTree carries over the original's own active flag, so a copy of a switched-off original
    // would otherwise go out inactive.
    copy->SetActive(true);
    copies_[copy->Serial()] = CopyState{copy->Handle().index, original.Serial(), 1, true};
    return copy;
}

SceneObject* Pool::Spawn(const SceneObject& original, Transform* parent) {
    return Take(original, std::nullopt, parent);
}

SceneObject* Pool::Spawn(const SceneObject& original, Vec3 position, Transform* parent) {
    return Take(original, position, parent);
}

void Pool::Return(SceneObject* copy) {
    if (!copy || copy->IsDestroyed()) return;
    auto it = copies_.find(copy->Serial());
    if (it == copies_.end() || !it->second.out) return;
    // Cleared before any callback, so a component that returns the same copy again from there
    // changes nothing.
    it->second.out = false;
    copy->SetActive(false);
    // What the copy scheduled on its outing goes stale with its handles, and it schedules
    // nothing while it waits: a copy back in the pool does nothing until it goes out again.
    scene_.InvalidateHandles(*copy);
    scene_.MarkInPool(*copy, true);
    ForEachComponent(*copy, [](Component& c) { c.OnReturnedToPool(); });
    // Listed last, so a callback above that spawns from the same original can't be handed this
    // copy. The list is a stack: the copy returned last goes out first.
    waiting_[it->second.originalSerial].push_back(Ref{copy->Handle().index, copy->Serial()});
}

void Pool::ReturnAfter(SceneObject* copy, float delay) {
    if (!copy) return;
    auto it = copies_.find(copy->Serial());
    if (it == copies_.end() || !it->second.out) return;
    const Ref ref{copy->Handle().index, copy->Serial()};
    // If the copy comes back early from outing 3 and leaves again on outing 4, the timer still
    // holds 3 and does nothing.
    const uint32_t outing = it->second.outings;
    Engine& e = scene_.GetEngine();
    // Scheduled without an object, so the queue runs it whatever became of the copy; the lambda
    // checks serial and outing itself. It captures the pool, which must still exist when the call
    // comes due.
    e.Invocations().Schedule(nullptr, "Pool.Return", InvocationQueue::Call([this, ref, outing] {
                                 SceneObject* c = ResolveRef(ref);
                                 if (!c) return;
                                 auto found = copies_.find(c->Serial());
                                 if (found != copies_.end() && found->second.outings == outing) Return(c);
                             }),
                             e.Clock() + delay);
}

void Pool::ForgetScene() {
    // Taken out first: a copy's component that hands something back while it goes finds
    // nothing to change.
    const auto copies = std::exchange(copies_, {});
    waiting_.clear();
    for (const auto& [serial, state] : copies)
        if (SceneObject* copy = ResolveRef(Ref{state.slot, serial})) scene_.Destroy(copy);
}

bool Pool::IsOut(const SceneObject* copy) const {
    if (!copy) return false;
    auto it = copies_.find(copy->Serial());
    return it != copies_.end() && it->second.out;
}

size_t Pool::WaitingCopies(const SceneObject& original) const {
    auto it = waiting_.find(original.Serial());
    return it == waiting_.end() ? 0 : it->second.size();
}

// Resolves each entry, since a copy destroyed while waiting stays listed until Take comes across
// it.
size_t Pool::CopiesWaiting() const {
    size_t waiting = 0;
    for (const auto& [original, refs] : waiting_)
        for (Ref r : refs)
            waiting += ResolveRef(r) ? 1 : 0;
    return waiting;
}
} // namespace isle
