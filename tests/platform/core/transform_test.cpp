#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace isle {
namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", &parent->transform);
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    child->transform.SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform.Position(), {12, 0, 0}); // forward turned to +x, doubled
    ExpectNear(child->transform.EulerAngles(), {0, 90, 0});

    child->transform.SetPosition({10, 5, 0});
    ExpectNear(child->transform.LocalPosition(), {0, 2.5f, 0});

    // Re-parenting keeps the world pose.
    child->transform.SetParent(nullptr);
    ExpectNear(child->transform.Position(), {10, 5, 0});
    ExpectNear(child->transform.LocalScale(), {2, 2, 2});
}

TEST(Transform, EulerAnglesRoundTrip) {
    Engine engine;
    Transform& t = engine.GetScene().CreateObject("t")->transform;
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 45, 60}, Vec3{0, 270, 0}, Vec3{350, 10, 5}, Vec3{80, 200, 300}}) {
        t.SetEulerAngles(e);
        ExpectNear(t.EulerAngles(), e, 1e-3f);
        t.SetLocalEulerAngles(e);
        ExpectNear(t.LocalEulerAngles(), e, 1e-3f);
    }
    t.SetEulerAngles({0, -90, 0});
    ExpectNear(t.EulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(Transform, LookAtAndRotateAround) {
    Engine engine;
    Transform& t = engine.GetScene().CreateObject("t")->transform;
    t.SetPosition({0, 0, 0});
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0}, 1e-3f);
    t.LookAt({0, -1, 1}); // down at 45 degrees
    ExpectNear(t.EulerAngles(), {45, 0, 0}, 1e-3f);
    ExpectNear(t.Up(), glm::normalize(Vec3{0, 1, 1}));

    t.SetEulerAngles({0, 0, 0});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.EulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST(Scene, ActiveInHierarchyNeedsEveryParentActive) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b", &a->transform);
    SceneObject* c = scene.CreateObject("c", &b->transform);
    a->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveSelf());
    a->SetActive(true);
    b->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    c->transform.SetParent(&a->transform);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(scene.FindObject("b"), nullptr); // finds skip inactive objects

    // b no longer holds c, so c outlives it; destroying a takes its whole subtree.
    scene.Destroy(b);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), 2u);
    const ObjectHandle h = c->Handle();
    scene.Destroy(a);
    EXPECT_EQ(scene.Resolve(h), nullptr);
    EXPECT_TRUE(c->IsDestroyed()); // still readable until the frame ends
    engine.Frame(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}
} // namespace
} // namespace isle
