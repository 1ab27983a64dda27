/*
 * Keeps an object's cached active state in step with its own flag, its parent's state and its
 * template and destroyed marks, and hands new components to the scene. A change walks down the
 * subtree, parent before child, and the scene is told of each object whose state flips.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace isle {

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    const bool now =
        !isTemplate_ && !destroyed_ && activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now)
            scene_->OnActivated(*this);
        else
            scene_->OnDeactivated(*this);
    }
    // Children copy the list: a callback above may re-parent objects. Most objects have a
    // handful, copied on the stack.
    const auto& live = transform.Children();
    constexpr size_t kOnStack = 16;
    if (live.size() <= kOnStack) {
        Transform* children[kOnStack];
        // The count is fixed before the loop because `live` is the object's own list, which
        // callbacks may change. A child added meanwhile is refreshed by its own SetParent.
        const size_t count = live.size();
        std::copy(live.begin(), live.end(), children);
        for (size_t i = 0; i < count; ++i)
            children[i]->Object().RefreshActiveInHierarchy();
        return;
    }
    const auto children = live;
    for (Transform* child : children)
        child->Object().RefreshActiveInHierarchy();
}

Component* SceneObject::Adopt(Component* c) {
    return Attach(std::unique_ptr<Component>(c));
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and list entry are in place before Register, so the scene can already go from the
    // component to its object.
    raw->object_ = this;
    components_.push_back(std::move(c));
    scene_->Register(raw);
    return raw;
}
} // namespace isle
