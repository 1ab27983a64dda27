#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
class Transform;

// Hands out copies of templates and takes them back for reuse. A copy that comes back
// keeps its component fields; each of its components hears OnReturnedToPool, and
// OnTakenFromPool when it goes out again (animation controllers restart in their default
// state there). Handles to a copy go stale when it comes back.
class Pool {
public:
    explicit Pool(Scene& scene) : scene_(scene) {}
    SceneObject* Spawn(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Spawn(const SceneObject& original, Vec3 position, Transform* parent = nullptr);
    // Returning a copy that is already back, or was never spawned, does nothing.
    void Return(SceneObject* copy);
    // The return is skipped if the copy came back and went out again meanwhile.
    void ReturnAfter(SceneObject* copy, float delay);
    bool IsOut(const SceneObject* copy) const;
    size_t WaitingCopies(const SceneObject& original) const;
    // Every copy the pool has made so far, and those of them back and waiting to go out.
    size_t CopiesMade() const { return copies_.size(); }
    size_t CopiesWaiting() const;
    // The scene is being replaced: every copy the pool made goes with it, also one kept
    // under an object that survives the load, and the pool starts empty for the next scene.
    void ForgetScene();

private:
    struct Ref {
        uint32_t slot;
        uint64_t serial;
    };
    struct CopyState {
        uint32_t slot;
        uint64_t originalSerial;
        uint32_t outings;
        bool out;
    };
    SceneObject* Take(const SceneObject& original, std::optional<Vec3> position, Transform* parent);
    SceneObject* ResolveRef(Ref r) const;

    Scene& scene_;
    std::unordered_map<uint64_t, CopyState> copies_;         // by the copy's serial
    std::unordered_map<uint64_t, std::vector<Ref>> waiting_; // by the original's serial
};
} // namespace isle
