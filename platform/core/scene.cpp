/*
 * Owns the scene's objects in reusable slots and decides when their components get their
 * callbacks. New components join three lists in creation order, and each pass over a list calls
 * the active ones, drops those it has no more use for and puts those on inactive objects to sleep
 * until activation wakes them. While a build or a copy is under way, creation callbacks are held
 * back so that they see finished objects. Destroying only marks objects and makes their handles
 * stale; FlushDestroyed frees them later, after every list has let go of their components.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace isle {

Scene::~Scene() {
    // Free routines before their owners go.
    for (Component* c : components_)
        if (c) engine_.Routines().StopAllOf(c);
}

// A reused slot keeps its generation, which MarkDestroyed has raised. An object destroyed at
// generation 4 leaves the slot at 5, so the next object there gets 5 and old handles with 4 don't
// resolve to it. Serials are not reused at all.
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

SceneObject* Scene::CreateObject(const char* name, Transform* parent) {
    return CreateObject(std::string(name), parent);
}

SceneObject* Scene::CreateTemplate(std::string name) {
    SceneObject* o = NewObject(std::move(name));
    o->isTemplate_ = true;
    return o;
}

SceneObject* Scene::CreateTemplate(const char* name) {
    return CreateTemplate(std::string(name));
}

// Copies depth first and records each original with its copy in the map. References inside the
// components still point at the original's tree afterwards; they can be remapped only when the
// whole tree exists, as a field may point to an object copied later.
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
    // Held back so that no OnCreated runs while references still point into the original. The hold
    // is a count: inside a build it goes from 1 to 2 and back to 1, WakeCopies returns early, and
    // EndBuild wakes the copies.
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
    // Set before the copies wake, so their OnCreated already finds the object in its place.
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
    // Tested for each component, as the callback of an earlier one may have destroyed or
    // deactivated a later one's object.
    for (Component* c : copies)
        if (!c->Object().IsDestroyed() && c->Object().ActiveInHierarchy()) Wake(c);
}

// Creation order only grows, so appending keeps the lists sorted, which Pass relies on. Every
// component joins all three lists; the passes drop those without the matching callback on their
// first visit.
void Scene::Register(Component* c) {
    c->order_ = engine_.NextCreationOrder();
    components_.push_back(c);
    frameCallers_.list.push_back(c);
    stepCallers_.list.push_back(c);
    c->JoinRegistry(registry_);
    starting_.list.push_back(c);
    if (c->object_->ActiveInHierarchy() && !HoldsCreation()) Wake(c);
}

void Scene::Wake(Component* c) {
    if (c->created_) return;
    // Set before the callback, so an OnCreated that switches its own object off and on isn't run a
    // second time.
    c->created_ = true;
    c->OnCreated();
}

namespace {
bool Younger(const Component* a, const Component* b) {
    return a->CreationOrder() > b->CreationOrder();
}
} // namespace

// A component can sleep in several lists at once, one bit for each. It goes into the list's woken
// heap and not into the list itself, because a pass may be walking that list right now.
void Scene::WakeSleepers(SceneObject& object) {
    for (const auto& c : object.components_) {
        if (!c->asleep_) continue;
        for (CallerList* callers : {&starting_, &frameCallers_, &stepCallers_}) {
            if (!(c->asleep_ & callers->sleepBit)) continue;
            c->asleep_ &= ~callers->sleepBit;
            callers->woken.push_back(c.get());
            std::push_heap(callers->woken.begin(), callers->woken.end(), Younger);
        }
    }
}

void Scene::OnActivated(SceneObject& object) {
    WakeSleepers(object);
    if (HoldsCreation()) return;
    // Those there now: a created callback may add components to its own object (they wake
    // as they are added), and components are never taken off an object.
    const size_t count = object.components_.size();
    // By index, since a callback may grow the vector; the loop ends early if a callback
    // deactivates the object.
    for (size_t i = 0; i < count && object.ActiveInHierarchy(); ++i)
        Wake(object.components_[i].get());
}

// The caller lists aren't touched here: the next pass finds the object inactive and puts its
// components to sleep.
void Scene::OnDeactivated(SceneObject& object) {
    for (const auto& c : object.components_)
        engine_.Routines().StopAllOf(c.get());
}

void Scene::MarkDestroyed(SceneObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    ++destroyedCount_;
    // Handles stop resolving at once, though the object stays in memory until FlushDestroyed, so a
    // callback still running on it can finish.
    ++slots_[object.handle_.index].generation;
    doomed_.push_back(&object);
    for (Transform* child : object.transform.children_)
        MarkDestroyed(child->Object());
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(*object);
    // Only the top of the destroyed tree is unlinked, from a parent that may live on; the objects
    // below keep their links to each other.
    if (object->transform.parent_) std::erase(object->transform.parent_->children_, &object->transform);
    object->transform.parent_ = nullptr;
    ++reparentCount_;
    object->transform.Changed();
    object->RefreshActiveInHierarchy();
}

// Frees what MarkDestroyed collected. Routines stop first, then the lists and the registry drop
// the components, and the objects go last, because the test for a gone component reads its object.
// Must not run from inside a pass, whose indices count on the list not shrinking.
void Scene::FlushDestroyed() {
    if (doomed_.empty()) return;
    std::vector<SceneObject*> doomed;
    // Swapped out first: anything destroyed while this runs lands in the fresh list and waits for
    // the next flush.
    doomed.swap(doomed_);
    for (SceneObject* o : doomed)
        for (const auto& c : o->components_)
            engine_.Routines().StopAllOf(c.get());
    const auto gone = [](Component* c) { return c->Object().IsDestroyed(); };
    std::erase_if(components_, gone);
    for (CallerList* callers : {&starting_, &frameCallers_, &stepCallers_}) {
        std::erase_if(callers->list, gone);
        // Erasing from the middle breaks the heap order, so the heap is rebuilt.
        if (std::erase_if(callers->woken, gone) > 0)
            std::make_heap(callers->woken.begin(), callers->woken.end(), Younger);
    }
    registry_.Purge(gone);
    for (SceneObject* o : doomed) {
        const uint32_t index = o->handle_.index;
        slots_[index].object.reset();
        slots_[index].serial = 0;
        freeSlots_.push_back(index);
        --live_;
    }
}

// A default handle has index UINT32_MAX, which falls outside the slots and gives null.
SceneObject* Scene::Resolve(ObjectHandle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    if (!s.object || s.generation != h.generation || s.object->destroyed_) return nullptr;
    return s.object.get();
}

const SceneObject* Scene::AliveAt(uint32_t slot, uint64_t serial) const {
    return IsAlive(slot, serial) ? slots_[slot].object.get() : nullptr;
}

void Scene::InvalidateHandles(SceneObject& object) {
    Slot& s = slots_[object.handle_.index];
    ++s.generation;
    // The object takes on the new generation: at 7 before, it is at 8 now, so handles taken
    // earlier fail while one taken from now on resolves.
    object.handle_.generation = s.generation;
    // The children are part of the copy: a reference to a soldier's bar goes stale with it.
    for (Transform* child : object.transform.Children())
        InvalidateHandles(child->Object());
}

void Scene::MarkInPool(SceneObject& object, bool inPool) {
    object.inPool_ = inPool;
    for (Transform* child : object.transform.Children())
        MarkInPool(child->Object(), inPool);
}

// Scans in slot order. Slots are reused, so among objects of the same name the first found need
// not be the oldest.
SceneObject* Scene::FindObject(std::string_view name) const {
    for (const Slot& s : slots_)
        if (s.object && !s.object->destroyed_ && s.object->ActiveInHierarchy() && s.object->name == name)
            return s.object.get();
    return nullptr;
}

// Inactive objects and templates without a parent are included too.
std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (const Slot& s : slots_)
        if (s.object && !s.object->destroyed_ && !s.object->transform.parent_) out.push_back(s.object.get());
    return out;
}

// Visits the list and the woken in creation order. Components created by a callback join
// the list's end: with visitJoined they are visited in this pass, else they wait for the
// next. One that wakes behind the pass (older than the last visited) waits for the next.
template <class F> void Scene::Pass(CallerList& callers, bool visitJoined, F&& visit) {
    std::vector<Component*>& list = callers.list;
    std::vector<Component*>& woken = callers.woken;
    std::vector<Component*>& out = callers.next;
    out.clear();
    late_.clear();
    const size_t count = list.size();
    size_t i = 0;
    uint64_t last = 0;
    for (;;) {
        // With component 12 just visited, a woken 9 has missed its turn and goes to late_, while a
        // woken 15 stays in the heap and is visited in this pass.
        while (!woken.empty() && woken.front()->order_ < last) {
            std::pop_heap(woken.begin(), woken.end(), Younger);
            late_.push_back(woken.back());
            woken.pop_back();
        }
        const size_t end = visitJoined ? list.size() : count;
        Component* c;
        // Merges two sorted sources by taking the older front. The list is read by index because a
        // callback that creates components appends to it and may reallocate it.
        if (!woken.empty() && (i >= end || woken.front()->order_ < list[i]->order_)) {
            std::pop_heap(woken.begin(), woken.end(), Younger);
            c = woken.back();
            woken.pop_back();
        } else if (i < end) {
            c = list[i++];
        } else {
            break;
        }
        last = c->order_;
        switch (visit(c)) {
        case Visit::Keep:
            out.push_back(c);
            break;
        case Visit::Sleep:
            // The component leaves the list here; the bit tells WakeSleepers which lists to bring
            // it back to.
            c->asleep_ |= callers.sleepBit;
            break;
        case Visit::Drop:
            break;
        }
    }
    // Those that joined and wait, then those that woke behind the pass, in creation order.
    out.insert(out.end(), list.begin() + static_cast<long>(i), list.end());
    // Without late ones the result is already sorted, since whatever joined during the pass is
    // younger than all those visited.
    if (!late_.empty()) {
        out.insert(out.end(), late_.begin(), late_.end());
        std::sort(out.begin(), out.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    }
    // Swapping keeps both buffers, so later passes reuse their capacity.
    list.swap(out);
}

// Components created by another's OnFirstFrame are visited in this same pass, so a chain of them
// starts together.
void Scene::RunFirstFrames() {
    Pass(starting_, true, [](Component* c) {
        if (c->started_) return Visit::Drop;
        if (!c->object_->ActiveInHierarchy()) return Visit::Sleep;
        // A disabled component is kept and looked at again in each pass, because only activation
        // of its object wakes a sleeper; enabling it does not.
        if (!c->created_ || !c->enabled) return Visit::Keep;
        // Set before the call, so components are already counted as started while their
        // OnFirstFrame runs.
        c->started_ = true;
        c->OnFirstFrame();
        return Visit::Drop;
    });
}

void Scene::RunPhysicsStep() {
    Pass(stepCallers_, false, [](Component* c) {
        // Dropped for good: no sleep bit is set, so WakeSleepers won't bring it back.
        if (!(c->callbacks_ & Component::kPhysicsStep)) return Visit::Drop;
        if (!c->object_->ActiveInHierarchy()) return Visit::Sleep;
        // One that hasn't had its first frame yet stays in the list but isn't called.
        if (c->started_ && c->enabled) c->OnPhysicsStep();
        return Visit::Keep;
    });
}

void Scene::RunFrame() {
    Pass(frameCallers_, false, [](Component* c) {
        if (!(c->callbacks_ & Component::kFrame)) return Visit::Drop;
        if (!c->object_->ActiveInHierarchy()) return Visit::Sleep;
        if (c->started_ && c->enabled) c->OnFrame();
        return Visit::Keep;
    });
}

// Must be paired with EndBuild; until then new objects get no OnCreated.
void Scene::BeginBuild(std::string name) {
    name_ = std::move(name);
    ++holdCreation_;
}

void Scene::EndBuild() {
    --holdCreation_;
    // Index loop: created callbacks may create objects, which wake at once.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Components on inactive objects are passed over and wake when their object is first
        // activated.
        if (c && c->object_->ActiveInHierarchy()) Wake(c);
    }
}

// Only roots are tested: survivesSceneLoad on a child doesn't save it from its parent's
// destruction, and a surviving root keeps its whole tree.
void Scene::Clear() {
    for (const Slot& s : slots_) {
        SceneObject* o = s.object.get();
        if (o && !o->destroyed_ && !o->transform.parent_ && !o->survivesSceneLoad) Destroy(o);
    }
    FlushDestroyed();
}
} // namespace isle
