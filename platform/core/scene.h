#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"

namespace isle {
class Engine;

// Owns every object of the running game. Objects live in slots addressed by handles;
// a destroyed object stays in memory until the end of the frame, so pointers taken
// during the frame stay valid.
class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }
    const std::string& Name() const { return name_; }

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A name written in the code makes its string here, once, not at every caller (the
    // browser downloads each caller's copy).
    SceneObject* CreateObject(const char* name, Transform* parent = nullptr);
    // A template never takes part in the game; copies of it do.
    SceneObject* CreateTemplate(std::string name);
    SceneObject* CreateTemplate(const char* name);
    // Copies an object with its children and components (fields copied, references inside
    // the copy pointed at the copy). Created callbacks run inside this call.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vec3 position, Transform* parent = nullptr);
    // The object and its children leave the game at once and are freed after the frame.
    void Destroy(SceneObject* object);

    SceneObject* Resolve(ObjectHandle h) const;
    bool IsAlive(uint32_t slot, uint64_t serial) const {
        return slot < slots_.size() && slots_[slot].serial == serial && slots_[slot].object &&
               !slots_[slot].object->destroyed_;
    }
    // Counts that only grow: objects destroyed, and parents changed. A system that keeps
    // something per object compares them with what it saw last instead of checking all.
    uint64_t DestroyedCount() const { return destroyedCount_; }
    uint64_t ReparentCount() const { return reparentCount_; }
    void NoteReparented() { ++reparentCount_; }

    // Objects whose colliders moved: a transform marked as carrying colliders reports itself
    // here when its world pose goes stale after being read (or a parent's does). Physics
    // takes the list before each query and step; an entry may name an object since freed.
    struct MovedObject {
        uint32_t slot;
        uint64_t serial;
    };
    void MarkCarriesColliders(SceneObject& object) { object.transform.carriesCollider_ = true; }
    void NoteColliderMoved(const SceneObject& object) {
        moved_.push_back({object.Handle().index, object.Serial()});
    }
    std::vector<MovedObject>& MovedColliders() { return moved_; }
    // The object in that slot while it is the one with that serial and not destroyed.
    const SceneObject* AliveAt(uint32_t slot, uint64_t serial) const;
    SceneObject* ObjectInSlot(uint32_t slot) const {
        return slot < slots_.size() ? slots_[slot].object.get() : nullptr;
    }
    // Makes every handle to the object stale (the pool does this when a copy comes back).
    void InvalidateHandles(SceneObject& object);
    // The pool's mark on a copy and its children while they wait to be handed out again.
    void MarkInPool(SceneObject& object, bool inPool);

    // Components on active objects, in creation order. For a concrete component type this
    // walks only that type's list; for an interface, every component.
    template <class T> std::vector<T*> FindAll() const;
    template <class T> T* Find() const;
    // Every component of a concrete type, on active objects or not, in creation order,
    // without copying: what engine systems walk each frame.
    template <RegisteredComponent T> ComponentList<T> All() const {
        return ComponentList<T>(registry_.List(ComponentTypeId<T>()));
    }
    SceneObject* FindObject(std::string_view name) const;
    std::vector<SceneObject*> Roots() const;
    size_t ObjectCount() const { return live_; }

    // Callback passes of the frame loop.
    void RunFirstFrames();
    void RunPhysicsStep();
    void RunFrame();
    void FlushDestroyed();

    // Scene switching: the builder runs with created callbacks held back, then they run in
    // creation order for active objects.
    void BeginBuild(std::string name);
    void EndBuild();
    // Destroys everything not marked to survive a scene load.
    void Clear();

    // For SceneObject and Component.
    void Register(Component* c);
    void OnActivated(SceneObject& object);
    void OnDeactivated(SceneObject& object);
    bool HoldsCreation() const { return holdCreation_ > 0; }

private:
    // Components a callback pass visits, in creation order. One whose object is inactive
    // sleeps outside the list until the object wakes, so a pass visits only what is active;
    // one that wakes while the pass runs is visited in its place, as if it had stayed.
    struct CallerList {
        uint8_t sleepBit;
        std::vector<Component*> list, next;
        std::vector<Component*> woken; // a heap, the oldest on top
    };
    enum class Visit { Keep, Sleep, Drop };
    template <class F> void Pass(CallerList& callers, bool visitJoined, F&& visit);
    void WakeSleepers(SceneObject& object);

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 0;
        uint64_t serial = 0;
    };
    SceneObject* NewObject(std::string name);
    SceneObject* CopyTree(const SceneObject& original, Transform* parent, class CloneMap& map,
                          std::vector<Component*>& copies);
    void Wake(Component* c);
    void MarkDestroyed(SceneObject& object);
    void WakeCopies(SceneObject& root, const std::vector<Component*>& copies);

    Engine& engine_;
    std::string name_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Component*> components_; // creation order
    // Those that may still want a frame or physics-step callback; one whose empty default
    // ran drops out on the next pass.
    CallerList frameCallers_{1, {}, {}, {}}, stepCallers_{2, {}, {}, {}};
    CallerList starting_{4, {}, {}, {}}; // waiting for their first frame
    std::vector<Component*> late_;       // woke behind a running pass
    ComponentRegistry registry_;
    std::vector<SceneObject*> doomed_;
    uint64_t nextSerial_ = 1;
    uint64_t destroyedCount_ = 0, reparentCount_ = 0;
    std::vector<MovedObject> moved_;
    size_t live_ = 0;
    int holdCreation_ = 0;
};

template <class T> std::vector<T*> Scene::FindAll() const {
    std::vector<T*> out;
    if constexpr (RegisteredComponent<T>) {
        for (T* c : All<T>())
            if (c->Object().ActiveInHierarchy()) out.push_back(c);
        return out;
    }
    for (Component* c : components_)
        if (c && c->Object().ActiveInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T> T* Scene::Find() const {
    if constexpr (RegisteredComponent<T>) {
        for (T* c : All<T>())
            if (c->Object().ActiveInHierarchy()) return c;
        return nullptr;
    }
    for (Component* c : components_)
        if (c && c->Object().ActiveInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
} // namespace isle
