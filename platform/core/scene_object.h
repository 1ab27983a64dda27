#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace isle {
class Component;
class Scene;

// A named, tagged thing in the scene with a transform and components. Owned by its scene;
// reach it from outside through an ObjectHandle when it may be destroyed meanwhile.
class SceneObject {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;
    Transform transform{this};
    // Kept alive when another scene is loaded.
    bool survivesSceneLoad = false;

    Scene& GetScene() const { return *scene_; }
    ObjectHandle Handle() const { return handle_; }
    // Unique for the object's whole life, never reused.
    uint64_t Serial() const { return serial_; }
    bool IsTemplate() const { return isTemplate_; }
    bool IsDestroyed() const { return destroyed_; }
    // Back in the pool, waiting to be handed out again (it and its children).
    bool InPool() const { return inPool_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Itself and every parent active (a template is never active).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Recomputes the cached flag for this object and its subtree after a change of the
    // own flag or of the parent; wakes or stops components whose state changed.
    void RefreshActiveInHierarchy();

private:
    friend class Scene;
    Component* Attach(std::unique_ptr<Component> c);
    // Owns a component made by NewComponent: no smart pointer is made at every caller.
    Component* Adopt(Component* c);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* scene_;
    ObjectHandle handle_;
    uint64_t serial_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    bool inPool_ = false;
};
} // namespace isle

#include "platform/core/component.h"

namespace isle {
template <class T> T* SceneObject::AddComponent() {
    return static_cast<T*>(Adopt(NewComponent<T>()));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T> void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (Transform* child : transform.Children())
        child->Object().CollectInChildren(out, includeInactive);
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // Depth first, the object's own components before its children's.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    for (Transform* child : transform.Children())
        if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all;
}
} // namespace isle
