#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace isle {

Scene::~Scene() {
    // Free routines before their owners go.
    for (Component* c : components_)
        if (c) engine_.Routines().StopAllOf(c);
}

SceneObject* Scene::NewObject(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<SceneObject>(this, std::move(name));
    slot.serial = nextSerial_++;
    slot.object->handle_ = {index, slot.generation};
    slot.object->serial_ = slot.serial;
    ++live_;
    return slot.object.get();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    SceneObject* o = NewObject(std::move(name));
    if (parent) o->transform.SetParent(parent, false);
    o->RefreshActiveInHierarchy();
    return o;
}

SceneObject* Scene::CreateTemplate(std::string name) {
    SceneObject* o = NewObject(std::move(name));
    o->isTemplate_ = true;
    return o;
}

SceneObject* Scene::CopyTree(const SceneObject& original, Transform* parent, CloneMap& map,
                             std::vector<Component*>& copies) {
    SceneObject* copy = NewObject(original.name);
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform.localPosition_ = original.transform.localPosition_;
    copy->transform.localRotation_ = original.transform.localRotation_;
    copy->transform.localScale_ = original.transform.localScale_;
    map.Add(&original, copy);
    map.Add(&original.transform, &copy->transform);
    if (parent) {
        copy->transform.parent_ = parent;
        parent->children_.push_back(&copy->transform);
    }
    for (const auto& c : original.components_) {
        Component* cc = copy->Attach(c->Clone());
        map.Add(c.get(), cc);
        copies.push_back(cc);
    }
    for (const Transform* child : original.transform.children_)
        CopyTree(child->Object(), &copy->transform, map, copies);
    return copy;
}

SceneObject* Scene::Instantiate(const SceneObject& original, Transform* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    ++holdCreation_;
    SceneObject* root = CopyTree(original, nullptr, map, copies);
    for (Component* c : copies)
        c->RemapReferences(map);
    if (parent) root->transform.SetParent(parent, false);
    --holdCreation_;
    WakeCopies(*root, copies);
    return root;
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, Transform* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    ++holdCreation_;
    SceneObject* root = CopyTree(original, nullptr, map, copies);
    for (Component* c : copies)
        c->RemapReferences(map);
    if (parent) root->transform.SetParent(parent, false);
    root->transform.SetPosition(position);
    --holdCreation_;
    WakeCopies(*root, copies);
    return root;
}

// Under an active parent the copy became active while creation was held back, so its
// activation passed unseen: wake every copied component that is active now.
void Scene::WakeCopies(SceneObject& root, const std::vector<Component*>& copies) {
    root.RefreshActiveInHierarchy();
    if (HoldsCreation()) return;
    for (Component* c : copies)
        if (!c->Object().IsDestroyed() && c->Object().ActiveInHierarchy()) Wake(c);
}

void Scene::Register(Component* c) {
    c->order_ = engine_.NextCreationOrder();
    components_.push_back(c);
    frameCallers_.push_back(c);
    stepCallers_.push_back(c);
    c->JoinRegistry(registry_);
    starting_.push_back(c);
    if (c->object_->ActiveInHierarchy() && !HoldsCreation()) Wake(c);
}

void Scene::Wake(Component* c) {
    if (c->created_) return;
    c->created_ = true;
    c->OnCreated();
}

void Scene::OnActivated(SceneObject& object) {
    if (HoldsCreation()) return;
    // Those there now: a created callback may add components to its own object (they wake
    // as they are added), and components are never taken off an object.
    const size_t count = object.components_.size();
    for (size_t i = 0; i < count && object.ActiveInHierarchy(); ++i)
        Wake(object.components_[i].get());
}

void Scene::OnDeactivated(SceneObject& object) {
    for (const auto& c : object.components_)
        engine_.Routines().StopAllOf(c.get());
}

void Scene::MarkDestroyed(SceneObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    ++slots_[object.handle_.index].generation;
    doomed_.push_back(&object);
    for (Transform* child : object.transform.children_)
        MarkDestroyed(child->Object());
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(*object);
    if (object->transform.parent_) std::erase(object->transform.parent_->children_, &object->transform);
    object->transform.parent_ = nullptr;
    object->transform.Changed();
    object->RefreshActiveInHierarchy();
}

void Scene::FlushDestroyed() {
    if (doomed_.empty()) return;
    std::vector<SceneObject*> doomed;
    doomed.swap(doomed_);
    for (SceneObject* o : doomed)
        for (const auto& c : o->components_)
            engine_.Routines().StopAllOf(c.get());
    const auto gone = [](Component* c) { return c->Object().IsDestroyed(); };
    std::erase_if(components_, gone);
    std::erase_if(frameCallers_, gone);
    std::erase_if(stepCallers_, gone);
    std::erase_if(starting_, gone);
    registry_.Purge(gone);
    for (SceneObject* o : doomed) {
        const uint32_t index = o->handle_.index;
        slots_[index].object.reset();
        slots_[index].serial = 0;
        freeSlots_.push_back(index);
        --live_;
    }
}

SceneObject* Scene::Resolve(ObjectHandle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    if (!s.object || s.generation != h.generation || s.object->destroyed_) return nullptr;
    return s.object.get();
}

bool Scene::IsAlive(uint32_t slot, uint64_t serial) const {
    return slot < slots_.size() && slots_[slot].serial == serial && slots_[slot].object &&
           !slots_[slot].object->destroyed_;
}

const SceneObject* Scene::AliveAt(uint32_t slot, uint64_t serial) const {
    return IsAlive(slot, serial) ? slots_[slot].object.get() : nullptr;
}

void Scene::InvalidateHandles(SceneObject& object) {
    Slot& s = slots_[object.handle_.index];
    ++s.generation;
    object.handle_.generation = s.generation;
    // The children are part of the copy: a reference to a soldier's bar goes stale with it.
    for (Transform* child : object.transform.Children())
        InvalidateHandles(child->Object());
}

SceneObject* Scene::FindObject(std::string_view name) const {
    for (const Slot& s : slots_)
        if (s.object && !s.object->destroyed_ && s.object->ActiveInHierarchy() && s.object->name == name)
            return s.object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (const Slot& s : slots_)
        if (s.object && !s.object->destroyed_ && !s.object->transform.parent_) out.push_back(s.object.get());
    return out;
}

void Scene::RunFirstFrames() {
    // Index loop: first-frame callbacks may create components, which join this pass.
    size_t kept = 0;
    for (size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (c->started_) continue;
        if (!c->created_ || !c->IsActiveAndEnabled()) {
            starting_[kept++] = c;
            continue;
        }
        c->started_ = true;
        c->OnFirstFrame();
    }
    starting_.resize(kept);
}

template <class Call> void Scene::RunCallers(std::vector<Component*>& list, uint8_t flag, Call&& call) {
    // Components created by a callback join the list at its end and wait for the next pass.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!(c->callbacks_ & flag)) continue;
        list[kept++] = c;
        if (c->started_ && c->IsActiveAndEnabled()) call(c);
    }
    // Keep those that joined during the pass, after the ones that stay.
    const auto joined = list.begin() + static_cast<long>(count);
    std::move(joined, list.end(), list.begin() + static_cast<long>(kept));
    list.resize(kept + (list.size() - count));
}

void Scene::RunPhysicsStep() {
    RunCallers(stepCallers_, Component::kPhysicsStep, [](Component* c) { c->OnPhysicsStep(); });
}

void Scene::RunFrame() {
    RunCallers(frameCallers_, Component::kFrame, [](Component* c) { c->OnFrame(); });
}

void Scene::BeginBuild(std::string name) {
    name_ = std::move(name);
    ++holdCreation_;
}

void Scene::EndBuild() {
    --holdCreation_;
    // Index loop: created callbacks may create objects, which wake at once.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->object_->ActiveInHierarchy()) Wake(c);
    }
}

void Scene::Clear() {
    for (const Slot& s : slots_) {
        SceneObject* o = s.object.get();
        if (o && !o->destroyed_ && !o->transform.parent_ && !o->survivesSceneLoad) Destroy(o);
    }
    FlushDestroyed();
}
} // namespace isle
