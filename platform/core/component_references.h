#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace isle {
class SceneObject;

// A word in a copy's component that points into the template it was copied from: the copy
// would read or write the template's parts. `listed` tells whether the component's
// RemapReferences names the field (then the copy was not made through the template's map)
// or forgot it.
struct StrayReference {
    std::string holder; // the object's path in the copy and the component's type
    size_t offset;      // bytes into the component (or into a vector it holds)
    bool listed;
    bool holderLists; // the component's type has a RemapReferences of its own
};

// Looks through every component of `copy` (children included) for references into
// `original`'s objects, transforms and components: the fields RemapReferences lists, and
// every pointer-sized word of the component itself, so a reference the list forgot is found
// as well. Under the address sanitizer the elements of the vectors a component holds are
// looked through too (only there can a word be told to be a live heap block).
std::vector<StrayReference> ReferencesIntoTemplate(const SceneObject& original, const SceneObject& copy);
} // namespace isle
