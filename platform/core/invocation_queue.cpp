/*
 * Holds delayed calls in a binary heap, earliest due first and ties by sequence number, and runs
 * those whose time has come. Schedule pushes an entry, and RunDue pops from the front until the
 * earliest one left lies in the future. An entry made for an object is dropped unrun when its
 * handle no longer resolves.
 */
#include "platform/core/invocation_queue.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace isle {
namespace {
// A call due at 2.00000005 still runs at clock 2.0, so a rounding difference doesn't cost it a
// frame.
constexpr double kClockSlack = 1e-7;
}

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest entry there.
bool InvocationQueue::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

void InvocationQueue::Schedule(SceneObject* object, const char* method, Call call, double due) {
    if (object && object->InPool()) return;
    entries_.push_back(
        Entry{object ? object->Handle() : ObjectHandle{}, object != nullptr, method, call, due, nextSeq_++});
    std::push_heap(entries_.begin(), entries_.end(), Later);
}

void InvocationQueue::RunDue(double clock) {
    // What is scheduled while this pass runs waits for the next frame, even with delay 0.
    const uint64_t passStart = nextSeq_;
    deferred_.clear();
    while (!entries_.empty() && entries_.front().due <= clock + kClockSlack) {
        std::pop_heap(entries_.begin(), entries_.end(), Later);
        // Copied out before the call, which may schedule more and so reallocate entries_.
        const Entry e = entries_.back();
        entries_.pop_back();
        if (e.seq >= passStart) {
            // Set aside until the loop ends: pushed back at once, a call that is already due would
            // come to the front again and the loop would never finish.
            deferred_.push_back(e);
            continue;
        }
        if (e.ofObject && !scene_.Resolve(e.object)) continue;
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
    // The swapped arguments turn the heap's order into earliest first.
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return Later(*b, *a); });
    std::vector<Pending> out;
    for (const Entry* e : sorted) {
        // Entries of a destroyed or pooled-away object wait to be dropped when due; they show
        // without a name.
        const SceneObject* object = e->ofObject ? scene_.Resolve(e->object) : nullptr;
        out.push_back({object ? object->name : std::string(), e->method, e->due});
    }
    return out;
}
} // namespace isle
