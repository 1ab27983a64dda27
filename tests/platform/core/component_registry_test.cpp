#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace isle {
namespace {
class Lamp : public ComponentOf<Lamp> {};
// A lamp of a special kind: listed among the lamps too.
class Beacon : public ComponentOf<Beacon, Lamp> {};
class Switchable : public Component {
public:
    virtual int Power() const = 0;
};
class Fan : public ComponentOf<Fan, Switchable> {
public:
    int Power() const override { return 3; }
};

TEST(ComponentRegistry, ListsFollowAttachActivationAndDestruction) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* templ = scene.CreateTemplate("lamp template");
    templ->AddComponent<Lamp>();
    SceneObject* a = scene.CreateObject("a");
    Lamp* first = a->AddComponent<Lamp>();
    SceneObject* b = scene.CreateObject("b");
    Beacon* beacon = b->AddComponent<Beacon>();
    SceneObject* c = scene.CreateObject("c");
    Lamp* last = c->AddComponent<Lamp>();
    c->AddComponent<Fan>();

    // Creation order, subclasses included, templates never active.
    EXPECT_EQ(scene.FindAll<Lamp>(), (std::vector<Lamp*>{first, beacon, last}));
    EXPECT_EQ(scene.All<Lamp>().size(), 4u); // the template's lamp is on the list, never active
    EXPECT_EQ(scene.FindAll<Beacon>(), std::vector<Beacon*>{beacon});
    EXPECT_EQ(scene.FindAll<Switchable>().size(), 1u); // interfaces are still found
    EXPECT_EQ(scene.Find<Lamp>(), first);

    a->SetActive(false);
    EXPECT_EQ(scene.FindAll<Lamp>(), (std::vector<Lamp*>{beacon, last}));
    EXPECT_EQ(scene.Find<Lamp>(), beacon);

    // A destroyed object leaves the lists when it is freed at the end of the frame.
    scene.Destroy(b);
    EXPECT_EQ(scene.FindAll<Lamp>(), std::vector<Lamp*>{last});
    engine.Frame(1.0f / 60);
    EXPECT_EQ(scene.All<Lamp>().size(), 3u);
    EXPECT_TRUE(scene.FindAll<Beacon>().empty());

    // A copy joins the lists like any new object, after the ones before it.
    SceneObject* copy = engine.GetPool().Spawn(*templ);
    a->SetActive(true);
    EXPECT_EQ(scene.FindAll<Lamp>(), (std::vector<Lamp*>{first, last, copy->GetComponent<Lamp>()}));
}
} // namespace
} // namespace isle
