/*
 * Exercises Ref, the reference that reads as null once its target is gone, against both ways a
 * target can go: destruction by the scene and return to the pool. A RefScene supplies a new engine
 * for a test. The first test follows targets through destroying, returning and respawning; the
 * second spawns a template whose Holder refers to its own child and to an outside object. Spawning
 * relies on RemapReferences to turn the inner references toward the copy.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace isle {
namespace {
class Target : public ComponentOf<Target> {
public:
    int hits = 0;
};

// Holds references into its own hierarchy (a part) and out of it (a foe).
class Holder : public ComponentOf<Holder> {
public:
    Ref<Target> part;
    Ref<SceneObject> partObject;
    Ref<Target> foe;
    std::vector<Ref<Target>> all;
    // Passes the references through the map, which swaps those into the copied hierarchy and
    // leaves outside ones, such as foe, unchanged.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(part);
        map.Remap(partObject);
        map.Remap(foe);
        map.Remap(all);
    }
};

struct RefScene {
    // Declared first because scene and pool are bound from it during initialisation.
    Engine engine;
    Scene& scene = engine.GetScene();
    Pool& pool = engine.GetPool();
};

TEST(Ref, ReadsEmptyOnceItsObjectIsDestroyedOrBackInThePool) {
    RefScene f;
    Target* standing = f.scene.CreateObject("standing")->AddComponent<Target>();
    Target* doomed = f.scene.CreateObject("doomed")->AddComponent<Target>();
    SceneObject* templ = f.scene.CreateTemplate("soldier");
    templ->AddComponent<Target>();
    SceneObject* copy = f.pool.Spawn(*templ);
    // Added to the copy after spawning, so it has no counterpart in the template.
    SceneObject* child = f.scene.CreateObject("bar", &copy->transform);

    Ref<Target> toStanding = standing, toDoomed = doomed, toCopy = copy->GetComponent<Target>();
    Ref<SceneObject> toChild = child;
    Ref<Target> none;
    f.scene.Destroy(&doomed->Object());
    f.pool.Return(copy);

    EXPECT_EQ(toStanding.Get(), standing);
    EXPECT_TRUE(toStanding);
    // No frame has run yet, so the reference empties at Destroy rather than when the object is
    // freed.
    EXPECT_EQ(toDoomed.Get(), nullptr);
    EXPECT_EQ(toCopy.Get(), nullptr);
    EXPECT_EQ(toChild.Get(), nullptr) << "a part of a copy goes stale with the copy";
    EXPECT_FALSE(none);
    // After the frame frees the destroyed object its slot may be reused: still empty.
    f.engine.Frame(1.0f / 60);
    f.scene.CreateObject("newcomer")->AddComponent<Target>();
    EXPECT_EQ(toDoomed.Get(), nullptr);

    // The same copy sent out again is a new outing: old references stay empty.
    SceneObject* again = f.pool.Spawn(*templ);
    // The address is the same, so a stale reference cannot be told apart by its pointer alone.
    ASSERT_EQ(again, copy);
    EXPECT_EQ(toCopy.Get(), nullptr);
    Ref<Target> toAgain = again->GetComponent<Target>();
    EXPECT_EQ(toAgain.Get(), again->GetComponent<Target>());
    EXPECT_FALSE(toAgain == toCopy);
}

TEST(Ref, TemplateCopiesPointInsideReferencesAtTheirOwnParts) {
    RefScene f;
    Target* foe = f.scene.CreateObject("foe")->AddComponent<Target>();
    SceneObject* templ = f.scene.CreateTemplate("soldier");
    auto* holder = templ->AddComponent<Holder>();
    SceneObject* part = f.scene.CreateObject("part", &templ->transform);
    holder->part = part->AddComponent<Target>();
    holder->partObject = part;
    holder->foe = foe;
    // Mixes an inner and an outer target, so elements of one list must be treated separately.
    holder->all = {holder->part, holder->foe};

    SceneObject* copy = f.pool.Spawn(*templ);
    auto* copied = copy->GetComponent<Holder>();
    Target* ownPart = copy->transform.Child(0)->Object().GetComponent<Target>();
    EXPECT_EQ(copied->part.Get(), ownPart);
    EXPECT_EQ(copied->partObject.Get(), &copy->transform.Child(0)->Object());
    EXPECT_EQ(copied->foe.Get(), foe);
    ASSERT_EQ(copied->all.size(), 2u);
    EXPECT_EQ(copied->all[0].Get(), ownPart);
    EXPECT_EQ(copied->all[1].Get(), foe);
    // The template keeps its own.
    EXPECT_EQ(holder->part.Get(), part->GetComponent<Target>());
}
} // namespace
} // namespace isle
