#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/handle.h"
#include "platform/core/invocation_queue.h"
#include "platform/core/routine.h"

namespace isle {
class SceneObject;
class Transform;
class Engine;
class Collider;

// A reference a component's RemapReferences lists: where the field is and what it holds.
struct ListedReference {
    const void* field;
    const void* target;
};

// Maps originals to their copies while a template is copied, so references inside the
// copied hierarchy point at the copy and references outside stay as they were. The same
// list serves the checks: a map made on a list of ListedReference changes nothing and
// writes down every reference it is shown (platform/core/component_references.h).
class CloneMap {
public:
    CloneMap() = default;
    explicit CloneMap(std::vector<ListedReference>& listed) : listed_(&listed) {}

    void Add(const void* original, void* copy) { map_[original] = copy; }
    template <class T> T* operator()(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }
    template <class T> void Remap(T*& field) const {
        Note(&field, field);
        field = (*this)(field);
    }
    template <class T> void Remap(std::vector<T*>& list) const {
        for (T*& p : list)
            Remap(p);
    }
    // An interface a component carries (a hook, an openable building) points into the
    // middle of the component, where Remap would not find it: remap those with this.
    template <class T> void RemapInterface(T*& field) const;
    template <class T> void RemapInterface(std::vector<T*>& list) const {
        for (T*& p : list)
            RemapInterface(p);
    }
    // Safe references (platform/core/ref.h) remap themselves.
    template <class R>
    requires requires(R& r, const CloneMap& m) { r.RemapWith(m); }
    void Remap(R& ref) const { ref.RemapWith(*this); }
    template <class R>
    requires requires(R& r, const CloneMap& m) { r.RemapWith(m); }
    void Remap(std::vector<R>& list) const {
        for (R& r : list)
            r.RemapWith(*this);
    }
    void Note(const void* field, const void* target) const {
        if (listed_ && target) listed_->push_back({field, target});
    }

private:
    std::unordered_map<const void*, void*> map_;
    std::vector<ListedReference>* listed_ = nullptr;
};

// Game behaviour attached to a scene object. Override the callbacks you need; the engine
// learns which ones are overridden the first time the empty default runs, and stops
// calling it after that.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;

    // Created: inside the call that creates the object, or when an inactive object is
    // first activated. Runs once.
    virtual void OnCreated() {}
    // First frame: before the component's first physics step and frame callback. Runs once.
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { callbacks_ &= ~kFrame; }
    virtual void OnPhysicsStep() { callbacks_ &= ~kPhysicsStep; }
    virtual void OnTriggerEntered(Collider&) {}
    virtual void OnTriggerLeft(Collider&) {}
    virtual void OnTapped() {}
    // The pool hands a copy out again: reset what a fresh copy would have, before it is
    // activated. Its first outing is a fresh copy and does not call this.
    virtual void OnTakenFromPool() {}
    // The copy went back to the pool (already inactive).
    virtual void OnReturnedToPool() {}

    // Copies fields into a new component; ComponentOf provides it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists every reference the component holds to a scene object, a transform or a
    // component (map.Remap(field) each): a copy's references into the copied hierarchy are
    // pointed at the copies, and the checks read the same list.
    virtual void RemapReferences(const CloneMap&) {}
    // Puts the component on the scene's list of its type (ComponentOf provides it).
    virtual void JoinRegistry(ComponentRegistry&) {}
    // Whether it is a T or derives from one, for a type the scene keeps a list of: what
    // GetComponent asks instead of a dynamic_cast (ComponentOf provides it).
    virtual bool IsOfType(uint32_t) const { return false; }
    // The size of the whole component, and whether its type lists references, for the
    // checks that look for stray references.
    virtual size_t Footprint() const { return sizeof(Component); }
    virtual bool ListsReferences() const { return false; }

    bool enabled = true;
    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    bool IsActiveAndEnabled() const;
    uint64_t CreationOrder() const { return order_; }

    // Starts a routine: its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    // Does nothing for an empty or finished handle; clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed named invocation; use the INVOKE macro so the name always matches the method.
    template <class T> void InvokeNamed(const char* name, void (T::*method)(), float delay);

    enum : uint8_t { kFrame = 1, kPhysicsStep = 2 };
    bool WantsFrame() const { return callbacks_ & kFrame; }
    bool WantsPhysicsStep() const { return callbacks_ & kPhysicsStep; }

protected:
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Scene;
    friend class SceneObject;
    friend class RoutineScheduler;
    void ScheduleInvocation(const char* name, InvocationQueue::Call call, float delay);

    SceneObject* object_ = nullptr;
    uint64_t order_ = 0;
    uint8_t callbacks_ = kFrame | kPhysicsStep;
    bool created_ = false;
    bool started_ = false;
    uint8_t asleep_ = 0; // the scene's callback lists it sleeps outside of
    std::vector<RoutineHandle> routines_;
};

// Makes a component on zeroed memory: the reference checks read every word of a component,
// and the padding between fields must not hold a stale pointer. The memory comes from one
// place, not from code at every caller.
void* ZeroedComponentMemory(size_t size);
template <class T, class... Args> T* NewComponent(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return new (ZeroedComponentMemory(sizeof(T))) T(std::forward<Args>(args)...);
}
template <class T, class... Args> std::unique_ptr<T> MakeComponent(Args&&... args) {
    return std::unique_ptr<T>(NewComponent<T>(std::forward<Args>(args)...));
}

// Base for concrete components: gives them Clone through their copy constructor, and a
// place on the scene's list of T (and of every concrete component type it derives from).
template <class T, class Base = Component> class ComponentOf : public Base {
public:
    using RegisteredType = T;
    std::unique_ptr<Component> Clone() const override {
        return MakeComponent<T>(static_cast<const T&>(*this));
    }
    void JoinRegistry(ComponentRegistry& registry) override {
        Base::JoinRegistry(registry);
        registry.Add(ComponentTypeId<T>(), this);
    }
    bool IsOfType(uint32_t type) const override {
        return type == ComponentTypeId<T>() || Base::IsOfType(type);
    }
    size_t Footprint() const override { return sizeof(T); }
    bool ListsReferences() const override {
        return !std::is_same_v<decltype(&T::RemapReferences), void (Component::*)(const CloneMap&)>;
    }
};

// The map knows a component by its start, where its whole object begins.
template <class T> void CloneMap::RemapInterface(T*& field) const {
    static_assert(std::is_polymorphic_v<T> && !std::is_base_of_v<Component, T>,
                  "an interface; remap components with Remap");
    Note(&field, field);
    if (!field) return;
    auto it = map_.find(dynamic_cast<const void*>(field));
    if (it != map_.end()) field = dynamic_cast<T*>(static_cast<Component*>(it->second));
}

// A type the scene keeps a list of: one derived from ComponentOf<itself, ...>.
template <class T>
concept RegisteredComponent = requires {
    typename T::RegisteredType;
}
&&std::is_same_v<typename T::RegisteredType, T>;

// The component as a T, or null: by type id for a listed type, else by dynamic_cast.
template <class T> T* ComponentAs(Component* c) {
    if constexpr (RegisteredComponent<T>)
        return c->IsOfType(ComponentTypeId<T>()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T> void Component::InvokeNamed(const char* name, void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    ScheduleInvocation(name, InvocationQueue::Call([self, method] { (self->*method)(); }), delay);
}
} // namespace isle

// Schedules a method of a component by its exact name; the compiler checks the name.
#define INVOKE_ON(component, Method, delay)                                                                  \
    (component)->InvokeNamed(#Method, &std::remove_cvref_t<decltype(*(component))>::Method,                  \
                             static_cast<float>(delay))
#define INVOKE(Method, delay) INVOKE_ON(this, Method, delay)
