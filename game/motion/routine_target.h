#pragma once
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace isle {
inline SceneObject& OwnerOf(SceneObject& object) {
    return object;
}
inline SceneObject& OwnerOf(Transform& transform) {
    return transform.Object();
}
inline SceneObject& OwnerOf(Component& component) {
    return component.Object();
}

// What a routine animates, remembered with its object's handle when the routine is made.
// A step asks Get() and never touches the target once its object was destroyed (or went
// back to the pool), so a routine outliving its target ends quietly.
template <class T> class RoutineTarget {
public:
    RoutineTarget(T* target) : target_(target) { // implicit: callers pass plain pointers
        if (!target) return;
        SceneObject& owner = OwnerOf(*target);
        scene_ = &owner.GetScene();
        handle_ = owner.Handle();
    }
    T* Get() const { return scene_ && scene_->Resolve(handle_) ? target_ : nullptr; }

private:
    T* target_ = nullptr;
    const Scene* scene_ = nullptr;
    ObjectHandle handle_;
};
} // namespace isle
