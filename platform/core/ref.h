#pragma once
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace isle {
// A reference to a scene object or one of its components that may outlive it: it reads
// empty once the object is destroyed or goes back to the pool (its handle's generation
// moved on), so a soldier never strikes a body that came back as someone else. A template
// copy points a Ref into the copy through CloneMap::Remap, like a plain pointer.
//
// T is SceneObject or a component type whose object owns it.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* target) { Set(target); } // implicit: callers pass plain pointers

    // The target, or null once it is gone.
    T* Get() const { return scene_ && scene_->Resolve(handle_) ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // The same target by the same outing (a pooled copy sent out again is another one).
    bool operator==(const Ref& other) const { return target_ == other.target_ && handle_ == other.handle_; }
    bool operator==(const T* other) const { return other && Get() == other; }
    ObjectHandle Handle() const { return handle_; }
    void Reset() { *this = Ref(); }

    void RemapWith(const CloneMap& map) {
        map.Note(&target_, target_);
        if (!target_) return;
        T* mapped = map(target_);
        if (mapped != target_) Set(mapped);
    }

private:
    static SceneObject& ObjectOf(T& t) {
        if constexpr (std::is_base_of_v<SceneObject, T>)
            return t;
        else
            return t.Object();
    }
    void Set(T* target) {
        target_ = target;
        if (!target) {
            scene_ = nullptr;
            handle_ = {};
            return;
        }
        SceneObject& object = ObjectOf(*target);
        scene_ = &object.GetScene();
        handle_ = object.Handle();
    }

    T* target_ = nullptr;
    const Scene* scene_ = nullptr;
    ObjectHandle handle_;
};
} // namespace isle
