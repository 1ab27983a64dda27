/*
 * Checks the transform hierarchy: world poses worked out through parents, Euler angles, aiming and
 * orbiting, and how active state and destruction pass down to children. Each test builds its own
 * engine and reads poses straight after setting them; frames are run only to finish destruction.
 * The last test changes a chain of parents step by step and compares the leaf's kept world pose
 * with positions worked out by hand and a rotation rebuilt from the local ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace isle {
namespace {
// Compares axis by axis with no wrap-around for angles, so 359.99 against 0 fails.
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

    // The world offset from the parent is (0, 5, 0); the turn about y leaves it alone and the
    // scale of 2 halves it to 2.5.
    child->transform.SetPosition({10, 5, 0});
    ExpectNear(child->transform.LocalPosition(), {0, 2.5f, 0});

    // Re-parenting keeps the world pose.
    child->transform.SetParent(nullptr);
    ExpectNear(child->transform.Position(), {10, 5, 0});
    // The child's own scale was 1, so it takes over the parent's 2 to keep its world size.
    ExpectNear(child->transform.LocalScale(), {2, 2, 2});
}

TEST(Transform, EulerAnglesRoundTrip) {
    Engine engine;
    Transform& t = engine.GetScene().CreateObject("t")->transform;
    // Several Euler triples can describe one rotation, so these also pin which one is reported:
    // 350 must not come back as -10. With no parent, the world and local setters must agree.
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

    // RotateAround adds to the current rotation, so the (0, 90, 0) expected below needs a start
    // from zero.
    t.SetEulerAngles({0, 0, 0});
    t.SetPosition({1, 0, 0});
    // A positive quarter turn about y takes +z to +x and so +x to -z; the object turns along with
    // its position.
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
    // Leaving the inactive b is enough to make c active again, with no call on c itself.
    c->transform.SetParent(&a->transform);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(scene.FindObject("b"), nullptr); // finds skip inactive objects

    // b no longer holds c, so c outlives it; destroying a takes its whole subtree.
    scene.Destroy(b);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), 2u);
    // Only a is destroyed by name, yet the handle of its child c must stop resolving at once,
    // before any frame runs.
    const ObjectHandle h = c->Handle();
    scene.Destroy(a);
    EXPECT_EQ(scene.Resolve(h), nullptr);
    EXPECT_TRUE(c->IsDestroyed()); // still readable until the frame ends
    engine.Frame(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}
} // namespace
} // namespace isle

namespace isle {
namespace {
// The world matrix, its inverse and the world rotation are kept between reads: every change
// above a transform must reach all three.
TEST(Transform, KeptWorldPoseFollowsEveryChangeAbove) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", &root->transform);
    SceneObject* leaf = scene.CreateObject("leaf", &mid->transform);
    SceneObject* other = scene.CreateObject("other");
    other->transform.SetPosition({0, 0, 100});
    leaf->transform.SetLocalPosition({1, 0, 0});
    ExpectNear(leaf->transform.Position(), {1, 0, 0});

    // The steps build on each other, so each leafAt holds only in this order.
    const struct {
        const char* change;
        std::function<void()> apply;
        Vec3 leafAt;
    } steps[] = {
        {"root moves",
         [&] {
             root->transform.SetPosition({0, 5, 0});
         },
         {1, 5, 0}},
        {"mid turns",
         [&] {
             // The leaf's local (1, 0, 0) turns to (0, 0, -1), and the root adds its height of 5.
             mid->transform.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 5, -1}},
        {"root scales",
         [&] {
             // The scale doubles the offset below the root but not the root's own position, so
             // only z changes, from -1 to -2.
             root->transform.SetLocalScale({2, 2, 2});
         },
         {0, 5, -2}},
        {"leaf moves itself",
         [&] {
             // One unit up, doubled by the root's scale, on top of the root's 5 gives 7.
             leaf->transform.SetLocalPosition({0, 1, 0});
         },
         {0, 7, 0}},
        {"mid goes under another parent",
         [&] { mid->transform.SetParent(&other->transform, false); },
         {0, 1, 100}},
        {"the new parent turns",
         [&] {
             // Passing false in the step before kept mid's local pose, so the root's height and
             // scale dropped out and the leaf sat at (0, 1, 100). A quarter turn about x now takes
             // that +y offset to +z.
             other->transform.SetRotation(QuatFromEuler({90, 0, 0}));
         },
         {0, 0, 101}},
        {"mid is let go with its world pose", [&] { mid->transform.SetParent(nullptr); }, {0, 0, 101}},
        {"the old parent moves and no longer matters",
         [&] {
             other->transform.SetPosition({9, 9, 9});
         },
         {0, 0, 101}},
    };
    // Multiplies the local rotations up the chain, parent on the left, without reading any kept
    // world value, so a stale one cannot hide.
    const auto rotationFromLocals = [](const Transform& t) {
        Quat q = t.LocalRotation();
        for (const Transform* p = t.Parent(); p; p = p->Parent())
            q = p->LocalRotation() * q;
        return q;
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        // Read before the change, so all of it is kept.
        (void)leaf->transform.LocalToWorld();
        (void)leaf->transform.Rotation();
        (void)leaf->transform.InverseTransformPoint({0, 0, 0});
        // Taken after the reads above, so only the step itself can account for a difference.
        const uint32_t changesBefore = leaf->transform.Changes();
        step.apply();
        // What keeps a result worked out from the pose goes by this count.
        if (std::string(step.change) != "the old parent moves and no longer matters")
            EXPECT_NE(leaf->transform.Changes(), changesBefore);
        else
            EXPECT_EQ(leaf->transform.Changes(), changesBefore);
        ExpectNear(leaf->transform.Position(), step.leafAt);
        ExpectNear(Vec3(leaf->transform.LocalToWorld()[3]), step.leafAt);
        // Tests the kept inverse: the leaf's own world position must map back to its origin.
        ExpectNear(leaf->transform.InverseTransformPoint(step.leafAt), {0, 0, 0});
        ExpectNear(leaf->transform.Forward(), rotationFromLocals(leaf->transform) * Vec3{0, 0, 1});
        // Forward alone would miss a roll about that axis; together with Up the whole rotation is
        // fixed.
        ExpectNear(leaf->transform.Up(), rotationFromLocals(leaf->transform) * Vec3{0, 1, 0});
    }
}
} // namespace
} // namespace isle
