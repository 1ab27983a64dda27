#pragma once
// Lists of components by type, kept by the scene as components are attached and freed, so
// systems and lookups walk only their own kind instead of every component of the scene.
// A list holds the components of exactly one type, active or not, in creation order;
// templates' components are in it too (they are never active in the hierarchy).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace isle {
class Component;

// A small number per component type, handed out the first time the type is asked for.
uint32_t NextComponentTypeId();
template <class T> uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

class ComponentRegistry {
public:
    void Add(uint32_t type, Component* c) { ListFor(type).push_back(c); }
    const std::vector<Component*>& List(uint32_t type) const {
        return type < lists_.size() ? lists_[type] : empty_;
    }
    // Drops every component whose object was freed.
    template <class Gone> void Purge(Gone&& gone) {
        for (std::vector<Component*>& list : lists_)
            std::erase_if(list, gone);
    }

private:
    std::vector<Component*>& ListFor(uint32_t type) {
        if (type >= lists_.size()) lists_.resize(type + 1);
        return lists_[type];
    }
    // A deque: a list a system is walking stays where it is when a new type arrives.
    std::deque<std::vector<Component*>> lists_;
    std::vector<Component*> empty_;
};

// The components of one type, read in place. Walk it by index or range: components added
// during the walk (a callback spawning a copy) wait for the next walk.
template <class T> class ComponentList {
public:
    explicit ComponentList(const std::vector<Component*>& list) : list_(&list), size_(list.size()) {}
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* operator[](size_t i) const { return static_cast<T*>((*list_)[i]); }

    struct Iterator {
        const ComponentList* owner;
        size_t i;
        T* operator*() const { return (*owner)[i]; }
        Iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i != o.i; }
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }

private:
    const std::vector<Component*>* list_;
    size_t size_;
};
} // namespace isle
