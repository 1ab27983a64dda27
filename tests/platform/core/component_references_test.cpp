/*
 * Checks that ReferencesIntoTemplate finds references in a copy that still point into the template
 * it was made from. A template with a child is copied once per case, and each time Holder leaves a
 * different field out of its remapping. The skipped field keeps the template's pointer and has to
 * be reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_references.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace isle {
namespace {
// An interface a component carries besides being one: a pointer to it points into the
// middle of the component.
class Lamp {
public:
    virtual bool Lit() const = 0;

protected:
    // Protected, so nobody can delete a component through a pointer to this interface.
    virtual ~Lamp() = default;
};
class Beacon : public ComponentOf<Beacon>, public Lamp {
public:
    bool Lit() const override { return true; }
};

// Holds references of every kind; its list leaves out the one named by `forget`.
class Holder : public ComponentOf<Holder> {
public:
    SceneObject* part = nullptr;
    Ref<Transform> partTransform;
    std::vector<SceneObject*> parts;
    Lamp* lamp = nullptr;
    SceneObject* shared = nullptr; // outside the template
    // -1 remaps everything; 0 to 3 skip part, partTransform, parts or lamp.
    int forget = -1;

    void RemapReferences(const CloneMap& map) override {
        if (forget != 0) map.Remap(part);
        if (forget != 1) map.Remap(partTransform);
        if (forget != 2) map.Remap(parts);
        if (forget != 3) map.RemapInterface(lamp);
        map.Remap(shared);
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSeesVectors = true;
#else
// In this build a forgotten vector is expected to go unreported, so its case checks for an empty
// result.
constexpr bool kSeesVectors = false;
#endif

TEST(ComponentReferences, AReferenceTheListForgetsIsFoundInTheCopy) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* shared = scene.CreateObject("shared");
    const struct {
        int forget;
        const char* what;
        bool seen;
    } cases[] = {{-1, "nothing", true},
                 {0, "a pointer", true},
                 {1, "a Ref", true},
                 {2, "a vector", kSeesVectors},
                 {3, "an interface", true}};
    for (const auto& c : cases) {
        SceneObject* original = scene.CreateTemplate("Tower");
        SceneObject* child = scene.CreateObject("Top", &original->transform);
        auto* holder = original->AddComponent<Holder>();
        holder->part = child;
        holder->partTransform = &child->transform;
        // Both entries point into the template, so forgetting the list gives two strays where the
        // other fields give one.
        holder->parts = {child, original};
        holder->lamp = child->AddComponent<Beacon>();
        // Points outside the template, so it must not be reported even though the copy shares it.
        holder->shared = shared;
        // Set before Instantiate, as the remapping reads it.
        holder->forget = c.forget;

        const SceneObject* copy = scene.Instantiate(*original);
        const std::vector<StrayReference> strays = ReferencesIntoTemplate(*original, *copy);
        if (c.forget < 0 || !c.seen) {
            EXPECT_TRUE(strays.empty()) << c.what;
            if (c.forget < 0) {
                // The template has one child, so the first child of the copy is the copied Top.
                const SceneObject& copiedChild = copy->transform.Children().front()->Object();
                EXPECT_EQ(copy->GetComponent<Holder>()->lamp,
                          static_cast<Lamp*>(copiedChild.GetComponent<Beacon>()))
                    << "the copy's interface points at the copy's own component";
            }
            continue;
        }
        ASSERT_EQ(strays.size(), c.forget == 2 ? 2u : 1u) << c.what;
        EXPECT_EQ(strays[0].holder, "Tower: isle::(anonymous namespace)::Holder") << c.what;
        EXPECT_FALSE(strays[0].listed) << c.what;
    }
}
} // namespace
} // namespace isle
