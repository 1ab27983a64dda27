#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace isle {
class SceneObject;
class Scene;

// Delayed named invocations. Due ones run in due-time order, ties in scheduling order.
// Nothing cancels a pending one; only the destruction of its object drops it.
class InvocationQueue {
public:
    struct Pending {
        std::string object;
        std::string method;
        double due;
    };

    explicit InvocationQueue(const Scene& scene) : scene_(scene) {}
    // object may be null for the engine's own timers (they always run).
    void Schedule(SceneObject* object, std::string method, std::function<void()> call, double due);
    void RunDue(double clock);
    std::vector<Pending> List() const;
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        uint32_t slot;
        uint64_t objectSerial; // 0: the engine's own timer
        std::string objectName;
        std::string method;
        std::function<void()> call;
        double due;
        uint64_t seq;
    };
    static bool Later(const Entry& a, const Entry& b);
    const Scene& scene_;
    std::vector<Entry> entries_; // a min-heap by (due, seq)
    uint64_t nextSeq_ = 0;
};
} // namespace isle
