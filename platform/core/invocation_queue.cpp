#include "platform/core/invocation_queue.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace isle {
namespace {
constexpr double kClockSlack = 1e-7;
}

bool InvocationQueue::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

void InvocationQueue::Schedule(SceneObject* object, std::string method, std::function<void()> call,
                               double due) {
    entries_.push_back(Entry{object ? object->Handle().index : 0, object ? object->Serial() : 0,
                             object ? object->name : std::string(), std::move(method), std::move(call), due,
                             nextSeq_++});
    std::push_heap(entries_.begin(), entries_.end(), Later);
}

void InvocationQueue::RunDue(double clock) {
    // What is scheduled while this pass runs waits for the next frame, even with delay 0.
    const uint64_t passStart = nextSeq_;
    std::vector<Entry> deferred;
    while (!entries_.empty() && entries_.front().due <= clock + kClockSlack) {
        std::pop_heap(entries_.begin(), entries_.end(), Later);
        Entry e = std::move(entries_.back());
        entries_.pop_back();
        if (e.seq >= passStart) {
            deferred.push_back(std::move(e));
            continue;
        }
        if (e.objectSerial && !scene_.IsAlive(e.slot, e.objectSerial)) continue;
        e.call();
    }
    for (Entry& e : deferred) {
        entries_.push_back(std::move(e));
        std::push_heap(entries_.begin(), entries_.end(), Later);
    }
}

std::vector<InvocationQueue::Pending> InvocationQueue::List() const {
    std::vector<Entry const*> sorted;
    for (const Entry& e : entries_)
        sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return Later(*b, *a); });
    std::vector<Pending> out;
    for (const Entry* e : sorted)
        out.push_back({e->objectName, e->method, e->due});
    return out;
}
} // namespace isle
