/*
 * Holds delayed calls in a heap with the next one due at the front, and runs those whose time has
 * come. An entry keeps its object's slot and serial instead of a pointer, so it can be checked,
 * and dropped if the object is gone, when it comes due.
 */
#include "platform/core/invocation_queue.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace isle {
namespace {
constexpr double kClockSlack = 1e-7;
}

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest there. With equal due times, seq 3 runs before seq 5.
bool InvocationQueue::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

void InvocationQueue::Schedule(SceneObject* object, const char* method, Call call, double due) {
    entries_.push_back(Entry{object ? object->Handle().index : 0, object ? object->Serial() : 0, method, call,
                             due, nextSeq_++});
    std::push_heap(entries_.begin(), entries_.end(), Later);
}

void InvocationQueue::RunDue(double clock) {
    // What is scheduled while this pass runs waits for the next frame, even with delay 0.
    const uint64_t passStart = nextSeq_;
    deferred_.clear();
    while (!entries_.empty() && entries_.front().due <= clock + kClockSlack) {
        std::pop_heap(entries_.begin(), entries_.end(), Later);
        // Copied out first, since the call may schedule more and reallocate entries_.
        const Entry e = entries_.back();
        entries_.pop_back();
        // Set aside, not left in the heap, where it would stay in front and hold up older entries.
        if (e.seq >= passStart) {
            deferred_.push_back(e);
            continue;
        }
        if (e.objectSerial && !scene_.IsAlive(e.slot, e.objectSerial)) continue;
        e.call();
    }
    for (const Entry& e : deferred_) {
        entries_.push_back(e);
        std::push_heap(entries_.begin(), entries_.end(), Later);
    }
}

std::vector<InvocationQueue::Pending> InvocationQueue::List() const {
    std::vector<Entry const*> sorted;
    for (const Entry& e : entries_)
        sorted.push_back(&e);
    // Swapping the arguments sorts soonest first; the heap array itself is only partly ordered.
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return Later(*b, *a); });
    std::vector<Pending> out;
    for (const Entry* e : sorted) {
        // A destroyed object's entries wait to be dropped when due; they show without a name.
        const SceneObject* object = e->objectSerial ? scene_.AliveAt(e->slot, e->objectSerial) : nullptr;
        out.push_back({object ? object->name : std::string(), e->method, e->due});
    }
    return out;
}
} // namespace isle
