/*
 * Checks routines that move a transform in local or scene space, towards a fixed point, a moving
 * goal or along an arc. They are stepped one frame at a time, because the path matters as well as
 * the end: when the first write comes, whether a goal is read again, and how high an arc gets.
 * Scene-space targets are checked through a child of a shifted parent, where local and scene
 * positions differ.
 */
#include <vector>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "tests/game/motion/motion_fixture.h"

namespace isle {
namespace {
using namespace motion_test;

// Returns the local position after the start call and after each later frame until the routine
// ends, so two runs can be compared step by step.
std::vector<Vec3> LocalPath(MotionFixture& f, Transform& t, RoutineHandle h) {
    std::vector<Vec3> path{t.LocalPosition()};
    while (f.Running(h)) {
        f.Frames(1);
        path.push_back(t.LocalPosition());
    }
    return path;
}

TEST(VeskMovement, LocalLinearMovementIgnoresAccuracyAndEndsOnTarget) {
    const Vec3 to{3, -1, 7};
    std::vector<Vec3> paths[2];
    const float accuracies[2] = {0, 5};
    // Each run gets its own fixture, so both start from the same state and their paths can be
    // compared exactly.
    for (int i = 0; i < 2; ++i) {
        MotionFixture f;
        Transform& t = f.Object()->transform;
        t.SetLocalPosition({1, 1, 1});
        paths[i] = LocalPath(f, t, f.Start(VeskLibrary::LocalLinearMovement(&t, to, 0.3f, accuracies[i])));
        EXPECT_EQ(paths[i].front(),
                  LerpLinear(Vec3{1, 1, 1}, to, kFrame / 0.3f)); // first write in the start call
        EXPECT_EQ(paths[i].back(), to);
    }
    EXPECT_EQ(paths[0], paths[1]);
}

TEST(VeskMovement, WorldRoutinesMoveInSceneSpace) {
    MotionFixture f;
    SceneObject* parent = f.Object("parent");
    parent->transform.SetLocalPosition({10, 0, 0});
    Transform& t = f.scene.CreateObject("child", &parent->transform)->transform;
    RoutineHandle h = f.Start(VeskLibrary::LinearMovementWithDelay(&t, {0, 2, 0}, 0.2f, 0.1f));
    EXPECT_EQ(t.LocalPosition(), (Vec3{0, 0, 0})); // the delay's step only waits
    f.FramesUntilDone(h);
    // The parent stands at x = 10, so scene x = 0 is local x = -10.
    EXPECT_NEAR(t.LocalPosition().x, -10, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().y, 2, 1e-5f);

    h = f.Start(VeskLibrary::SmoothMovement(&t, {10, 5, 0}, 0.2f));
    f.FramesUntilDone(h);
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().y, 5, 1e-5f);
}

TEST(VeskMovement, SmoothMovementUpdatedFollowsAMovingGoal) {
    MotionFixture f;
    Transform& mover = f.Object("mover")->transform;
    Transform& goal = f.Object("goal")->transform;
    goal.SetPosition({4, 0, 0});
    RoutineHandle h = f.Start(VeskLibrary::SmoothMovementUpdatedDelay(&mover, &goal, 0.5f, 0.1f));
    // The goal moves on even in a frame where the routine ends without writing, so its position is
    // kept from the last frame in which the mover changed.
    Vec3 goalAtLastWrite{}, last = mover.Position();
    while (f.Running(h)) {
        goal.Translate({0, 0, 0.1f});
        f.Frames(1);
        if (mover.Position() != last) goalAtLastWrite = goal.Position();
        last = mover.Position();
    }
    EXPECT_GT(goalAtLastWrite.z, 3.0f); // it kept chasing while the goal moved on
    EXPECT_EQ(last, goalAtLastWrite);
}

TEST(VeskMovement, HideDetailWithDelayDropsPhysicsThenRises) {
    MotionFixture f;
    SceneObject* piece = f.Object("piece");
    piece->transform.SetPosition({1, 2, 3});
    auto* collider = piece->AddComponent<Collider>();
    auto* body = piece->AddComponent<RigidBody>();
    body->useGravity = false; // the piece rests until the routine takes over
    // The -2 is an offset on y, taking the piece from 2 to 0. The 0.2 s delay ends on the twelfth
    // frame, which switches the physics off and also makes the first move.
    RoutineHandle h = f.Start(VeskLibrary::HideDetailWithDelay(piece, -2, 0.25f, 0.2f));
    f.Frames(11);
    EXPECT_TRUE(collider->enabled);
    EXPECT_FALSE(body->isKinematic);
    f.Frames(1);
    EXPECT_FALSE(collider->enabled);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_LT(piece->transform.Position().y, 2.0f);
    f.FramesUntilDone(h);
    EXPECT_EQ(piece->transform.Position(), (Vec3{1, 0, 3}));
}

TEST(VeskMovement, ParabolaMovementArcsAndEndsJustBelowItsTarget) {
    MotionFixture f;
    Transform& t = f.Object()->transform;
    t.SetPosition({0, 1, 0});
    const Vec3 to{6, 1, -3};
    // 0.42 s is 25.2 frames, so progress steps over 1 and ends near 26 / 25.2 = 1.032. An arc 4p(1
    // - p) is then about -0.13, which leaves y near 0.87.
    RoutineHandle h = f.Start(VeskLibrary::ParabolaMovement(&t, to, 1, 0.42f));
    float highest = 0;
    while (f.Running(h)) {
        f.Frames(1);
        highest = std::max(highest, t.Position().y);
    }
    EXPECT_NEAR(highest, 2, 0.01f);
    // The last write had progress a little past 1; nothing puts it back on the target.
    EXPECT_EQ(t.Position().x, to.x);
    EXPECT_EQ(t.Position().z, to.z);
    EXPECT_LT(t.Position().y, to.y);
    EXPECT_GT(t.Position().y, to.y - 0.2f);
}
} // namespace
} // namespace isle
