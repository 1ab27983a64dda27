/*
 * Finds pointers in a copied object tree that still lead into the tree it was copied from. The
 * original's objects and components are first gathered as address ranges and sorted, then the copy
 * is walked component by component. Two sources feed the result: a raw scan of each component's
 * words, and the references its RemapReferences reports. The scan compares plain numbers, so a
 * value that merely equals an address in the template is reported too.
 */
#include "platform/core/component_references.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, while Clang answers through __has_feature
// below.
#define ISLE_SEES_HEAP_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLE_SEES_HEAP_BLOCKS 1
#endif
#endif
#ifdef ISLE_SEES_HEAP_BLOCKS
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace isle {
namespace {
using Range = std::pair<uintptr_t, uintptr_t>; // [first, second)

void CollectParts(const SceneObject& object, std::vector<Range>& parts) {
    const auto at = reinterpret_cast<uintptr_t>(&object);
    parts.emplace_back(at, at + sizeof(SceneObject)); // the transform lives inside
    for (const auto& c : object.Components()) {
        const auto from = reinterpret_cast<uintptr_t>(c.get());
        parts.emplace_back(from, from + c->Footprint());
    }
    for (const Transform* child : object.transform.Children())
        CollectParts(child->Object(), parts);
}

// Needs the ranges sorted and not overlapping, so only the last one starting at or before p can
// hold it. UINTPTR_MAX as the second half makes a range that starts exactly at p count as before
// it. With [100,200) and [300,350), 150 finds the first range and is inside; 200 finds it too but
// is outside, as ends are exclusive.
bool Inside(const std::vector<Range>& sorted, uintptr_t p) {
    auto it = std::upper_bound(sorted.begin(), sorted.end(), Range{p, UINTPTR_MAX});
    return it != sorted.begin() && p < std::prev(it)->second;
}

std::string TypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The demangled buffer comes from
    // malloc, hence the free below, which accepts null.
    std::string name = status == 0 && readable ? readable : raw;
    std::free(readable);
    return name;
}

std::string PathOf(const SceneObject& object, const SceneObject& root) {
    if (&object == &root || !object.transform.Parent()) return object.name;
    return PathOf(object.transform.Parent()->Object(), root) + "/" + object.name;
}

uintptr_t WordAt(uintptr_t at) {
    uintptr_t word;
    // Copying the bytes reads the word whatever type is stored there, without breaking the
    // aliasing rules.
    std::memcpy(&word, reinterpret_cast<const void*>(at), sizeof(word));
    return word;
}

// Words of [from, to) that point into the template; `base` is where offsets count from.
void Scan(uintptr_t from, uintptr_t to, uintptr_t base, const std::vector<Range>& parts,
          std::vector<std::pair<uintptr_t, size_t>>& hits, bool lookInVectors) {
    // Steps in whole words from the start, so only pointers at aligned offsets are met, and a tail
    // shorter than a word is not read.
    for (uintptr_t at = from; at + sizeof(uintptr_t) <= to; at += sizeof(uintptr_t)) {
        const uintptr_t word = WordAt(at);
        if (Inside(parts, word)) hits.emplace_back(at, static_cast<size_t>(at - base));
#ifdef ISLE_SEES_HEAP_BLOCKS
        // A vector is three words: its live heap block, the end of what it holds, the end of
        // the block. Its elements are looked through as the component's own words are.
        if (!lookInVectors || at + 3 * sizeof(uintptr_t) > to) continue;
        const uintptr_t end = WordAt(at + sizeof(uintptr_t)), last = WordAt(at + 2 * sizeof(uintptr_t));
        const auto* block = reinterpret_cast<const void*>(word);
        // These tests must all pass before any element is read: the three words have to be in
        // order, the first has to be the start of a live heap block, and the block has to be large
        // enough to reach the last. Otherwise three unrelated words could send the scan into
        // foreign memory.
        if (word == 0 || word > end || end > last || !__sanitizer_get_ownership(block) ||
            last - word > __sanitizer_get_allocated_size(block))
            continue;
        // Offsets now count from the vector's block, and the false stops the descent after one
        // level.
        Scan(word, end, word, parts, hits, false);
#else
        (void)lookInVectors;
#endif
    }
}

void CheckObject(const SceneObject& object, const SceneObject& root, const std::vector<Range>& parts,
                 std::vector<StrayReference>& out) {
    for (const auto& c : object.Components()) {
        std::vector<ListedReference> listed;
        // This map holds no copies, so each remapped field gets its own value back and the call
        // only fills the list.
        c->RemapReferences(CloneMap(listed));
        std::vector<std::pair<uintptr_t, size_t>> hits;
        const auto from = reinterpret_cast<uintptr_t>(c.get());
        Scan(from, from + c->Footprint(), from, parts, hits, true);
        // Elements of a vector lie outside the component, where the plain scan does not look, so
        // listed targets are tested separately.
        for (const ListedReference& r : listed)
            if (Inside(parts, reinterpret_cast<uintptr_t>(r.target)))
                hits.emplace_back(reinterpret_cast<uintptr_t>(r.field), 0);
        // A field found by both the scan and the list appears twice; sorting by address brings the
        // pair together and one is kept.
        std::sort(hits.begin(), hits.end());
        hits.erase(std::unique(hits.begin(), hits.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   hits.end());
        for (const auto& [at, offset] : hits) {
            const bool isListed =
                std::any_of(listed.begin(), listed.end(), [at = at](const ListedReference& r) {
                    return reinterpret_cast<uintptr_t>(r.field) == at;
                });
            out.push_back(
                {PathOf(object, root) + ": " + TypeName(*c), offset, isListed, c->ListsReferences()});
        }
    }
    for (const Transform* child : object.transform.Children())
        CheckObject(child->Object(), root, parts, out);
}
} // namespace

std::vector<StrayReference> ReferencesIntoTemplate(const SceneObject& original, const SceneObject& copy) {
    std::vector<Range> parts;
    CollectParts(original, parts);
    std::sort(parts.begin(), parts.end());
    std::vector<StrayReference> out;
    CheckObject(copy, copy, parts, out);
    return out;
}
} // namespace isle
