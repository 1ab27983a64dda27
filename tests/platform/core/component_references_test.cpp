#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_references.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace isle {
namespace {
// Holds references of every kind; its list leaves out the one named by `forget`.
class Holder : public ComponentOf<Holder> {
public:
    SceneObject* part = nullptr;
    Ref<Transform> partTransform;
    std::vector<SceneObject*> parts;
    SceneObject* shared = nullptr; // outside the template
    int forget = -1;

    void RemapReferences(const CloneMap& map) override {
        if (forget != 0) map.Remap(part);
        if (forget != 1) map.Remap(partTransform);
        if (forget != 2) map.Remap(parts);
        map.Remap(shared);
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSeesVectors = true;
#else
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
    } cases[] = {
        {-1, "nothing", true}, {0, "a pointer", true}, {1, "a Ref", true}, {2, "a vector", kSeesVectors}};
    for (const auto& c : cases) {
        SceneObject* original = scene.CreateTemplate("Tower");
        SceneObject* child = scene.CreateObject("Top", &original->transform);
        auto* holder = original->AddComponent<Holder>();
        holder->part = child;
        holder->partTransform = &child->transform;
        holder->parts = {child, original};
        holder->shared = shared;
        holder->forget = c.forget;

        const SceneObject* copy = scene.Instantiate(*original);
        const std::vector<StrayReference> strays = ReferencesIntoTemplate(*original, *copy);
        if (c.forget < 0 || !c.seen) {
            EXPECT_TRUE(strays.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(strays.size(), c.forget == 2 ? 2u : 1u) << c.what;
        EXPECT_EQ(strays[0].holder, "Tower: isle::(anonymous namespace)::Holder") << c.what;
        EXPECT_FALSE(strays[0].listed) << c.what;
    }
}
} // namespace
} // namespace isle
