#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"

namespace isle {
class SceneObject;
class Scene;

// Delayed named invocations. Due ones run in due-time order, ties in scheduling order.
// Nothing cancels a pending one; only the destruction of its object drops it, or its going
// back to the pool (a pooled copy's calls belong to the outing that scheduled them, and a
// copy waiting in the pool schedules nothing).
// An entry holds its call in place (a small copyable callable, no heap) and its method name
// as the literal the INVOKE macro passes, so scheduling in a busy war allocates nothing once
// the queue has grown to its size.
class InvocationQueue {
public:
    struct Pending {
        std::string object;
        std::string method;
        double due;
    };

    // A small callable kept inside the entry.
    class Call {
    public:
        static constexpr size_t kCapacity = 32;
        Call() = default;
        template <class F> explicit Call(F f) {
            static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                          "an invocation captures plain values only");
            static_assert(sizeof(F) <= kCapacity && alignof(F) <= alignof(std::max_align_t));
            ::new (static_cast<void*>(storage_)) F(f);
            run_ = [](const void* s) { (*static_cast<const F*>(s))(); };
        }
        void operator()() const { run_(storage_); }

    private:
        alignas(std::max_align_t) unsigned char storage_[kCapacity]{};
        void (*run_)(const void*) = nullptr;
    };

    explicit InvocationQueue(const Scene& scene) : scene_(scene) {}
    // object may be null for the engine's own timers (they always run). method must outlive
    // the entry (a string literal).
    void Schedule(SceneObject* object, const char* method, Call call, double due);
    void RunDue(double clock);
    std::vector<Pending> List() const;
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        ObjectHandle object; // the engine's own timers have none
        bool ofObject;
        const char* method;
        Call call;
        double due;
        uint64_t seq;
    };
    static bool Later(const Entry& a, const Entry& b);
    const Scene& scene_;
    std::vector<Entry> entries_; // a min-heap by (due, seq)
    std::vector<Entry> deferred_;
    uint64_t nextSeq_ = 0;
};
} // namespace isle
