/*
 * Checks scaling and turning routines: when they first write, on which frame they end, and where
 * they leave the transform. The step in the start call counts, so n frames later a routine without
 * a delay has made n + 1 steps; several expected numbers rest on this. One table-driven test uses
 * frames of 1/64 s to pin down the exact last frame of routines from other groups too. Rotations
 * are compared with SameRotation or by angles with a tolerance, since the same turn can be written
 * in more than one way.
 */
#include <functional>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "tests/game/motion/motion_fixture.h"

namespace isle {
namespace {
using namespace motion_test;

// A quaternion and its negative describe the same rotation, hence the absolute value. Both
// arguments must have unit length. The dot product is the cosine of half the angle between them,
// so the limit allows about half a degree.
bool SameRotation(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

TEST(VeskScale, LocalScaleWritesInTheStartCallAndEndsExactlyOnTarget) {
    MotionFixture f;
    Transform& t = f.Object()->transform;
    const Vec3 to{1.1f, 1.1f, 1.1f};
    RoutineHandle h = f.Start(VeskLibrary::LocalScale(&t, to, 0.1f));
    // One frame is a sixth of 0.1 s, which makes the first scale about 1.017 and leaves about five
    // more steps to the target.
    EXPECT_EQ(t.LocalScale(), LerpLinear(Vec3{1}, to, kFrame / 0.1f));
    int frames = 0;
    while (t.LocalScale() != to && frames < 100) {
        f.Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 6);
    // Writing the target does not end the routine; it needs one more step to notice that it is
    // done.
    EXPECT_TRUE(f.Running(h));
    // The step after the target write finishes and writes nothing more.
    t.SetLocalScale(Vec3{3});
    f.Frames(1);
    EXPECT_FALSE(f.Running(h));
    EXPECT_EQ(t.LocalScale(), Vec3{3});
}

TEST(VeskScale, LocalScaleWithDelayReadsTheStartScaleWhenTheDelayEnds) {
    MotionFixture f;
    Transform& t = f.Object()->transform;
    RoutineHandle h = f.Start(VeskLibrary::LocalScaleWithDelay(0, &t, Vec3{0}, 0.2f));
    EXPECT_EQ(t.LocalScale(), Vec3{1});
    t.SetLocalScale(Vec3{2});
    f.Frames(1);
    // The 2 set during the wait is the start, not the 1 from before it: 2 - 2/12 is about 1.833.
    EXPECT_EQ(t.LocalScale(), LerpLinear(Vec3{2}, Vec3{0}, kFrame / 0.2f));
    f.FramesUntilDone(h);
    EXPECT_EQ(t.LocalScale(), Vec3{0});
}

// At 1/64 s frames and a quarter second the progress lands exactly on 1 after 16 steps,
// which is where "below 1" and "up to 1" part ways.
TEST(VeskRoutines, ProgressBelowOneEndsOneStepBeforeUpToOne) {
    // A row builds one routine on a fresh object, adding the component it needs first.
    struct Case {
        const char* name;
        std::function<Routine(SceneObject&)> start;
        int framesRunning; // frames after the start call during which it still runs
    };
    const Case cases[] = {
        {"LocalScale", [](SceneObject& o) { return VeskLibrary::LocalScale(&o.transform, Vec3{2}, 0.25f); },
         15},
        {"ImageAlpha",
         [](SceneObject& o) { return VeskLibrary::ImageAlpha(o.AddComponent<UIImage>(), 0, 0.25f); }, 15},
        {"SmoothFillerAmount",
         [](SceneObject& o) {
             return VeskLibrary::SmoothFillerAmount(o.AddComponent<UIImage>(), 0, 1, 0.25f);
         },
         15},
        {"RotateLocalEuler",
         [](SceneObject& o) {
             return VeskLibrary::RotateLocalEuler(&o.transform, {0, 90, 0}, 0.25f);
         },
         16},
        {"SpriteAlpha",
         [](SceneObject& o) { return VeskLibrary::SpriteAlpha(o.AddComponent<SpriteRenderer>(), 0, 0.25f); },
         16},
        {"ScaleFromToByTime",
         [](SceneObject& o) { return VeskLibrary::ScaleFromToByTime(&o.transform, Vec3{0}, Vec3{1}, 0.25f); },
         16},
        {"SmoothAnimatorSpeed",
         [](SceneObject& o) {
             o.AddComponent<Animator>();
             return VeskLibrary::SmoothAnimatorSpeed(&o, 0, 0.25f);
         },
         16},
    };
    for (const Case& c : cases) {
        // 1/64 has an exact binary form, so sixteen of them add up to 0.25 without rounding. With
        // frames of 1/60 the sum could fall on either side of 1 and the two kinds of ending would
        // not be told apart.
        MotionFixture f(1.0f / 64);
        RoutineHandle h = f.Start(c.start(*f.Object()));
        // The start call is step 1, so 15 frames reach step 16 and progress 1. A "below 1" routine
        // ends on the next frame, while an "up to 1" routine still runs then and ends one frame
        // later.
        f.Frames(c.framesRunning);
        EXPECT_TRUE(f.Running(h)) << c.name;
        f.Frames(1);
        EXPECT_FALSE(f.Running(h)) << c.name;
    }
}

TEST(VeskRotation, EulerTurnsTakeTheShortWay) {
    MotionFixture f;
    Transform& t = f.Object()->transform;
    t.SetEulerAngles({0, 350, 0});
    RoutineHandle h = f.Start(VeskLibrary::RotateEuler(&t, {0, 10, 0}, 0.5f));
    while (f.Running(h)) {
        const float y = t.EulerAngles().y;
        // The short way from 350 to 10 is 20 degrees through 0; a plain blend of the numbers would
        // pass through 180.
        EXPECT_TRUE(y >= 349.99f || y <= 10.01f) << y;
        f.Frames(1);
    }
    EXPECT_TRUE(SameRotation(t.Rotation(), QuatFromEuler({0, 10, 0})));
}

TEST(VeskRotation, RotateAroundYMakesAWholeTurnBackToItsStart) {
    for (float time : {1.0f, 0.6f, 0.5f}) {
        MotionFixture f;
        Transform& t = f.Object()->transform;
        t.SetLocalEulerAngles({20, 30, 0});
        const Quat start = t.LocalRotation();
        RoutineHandle h = f.Start(VeskLibrary::RotateAroundY(&t, 360, time));
        f.Frames(15); // 16 of the turn's time * 60 even steps
        // For a time of 1 a step is 6 degrees and y is 30 + 96 = 126; for 0.5 a step is 12 degrees
        // and y is 222. The tilt of 20 around x must survive the turn.
        EXPECT_NEAR(t.LocalEulerAngles().y, 30 + 16 * 360 / (time * 60), 0.01f) << time;
        EXPECT_NEAR(t.LocalEulerAngles().x, 20, 0.01f) << time;
        const int frames = f.FramesUntilDone(h);
        EXPECT_NEAR(frames + 15, time * 60, 1) << time;
        EXPECT_TRUE(SameRotation(t.LocalRotation(), start)) << time;
    }
}

TEST(VeskRotation, RotateAroundZSettlesAtSpeedTimesTime) {
    MotionFixture f;
    Transform& t = f.Object()->transform;
    RoutineHandle h = f.Start(VeskLibrary::RotateAroundZ(&t, 90, 0.5f));
    // The first step is 90 / 30 = 3 degrees, twice the 1.5 that an even turn to 45 would take, so
    // the turn is not even.
    EXPECT_NEAR(t.LocalEulerAngles().z, 90 * kFrame / 0.5f, 1e-3f);
    f.FramesUntilDone(h);
    EXPECT_NEAR(t.LocalEulerAngles().z, 45, 1e-3f);
}

TEST(VeskRotation, RotateAroundObjectOrbitsHalfATurn) {
    MotionFixture f;
    Transform& camera = f.Object("camera")->transform;
    Transform& center = f.Object("center")->transform;
    center.SetPosition({1, 0, 0});
    camera.SetPosition({6, 2, 0});
    RoutineHandle h = f.Start(VeskLibrary::RotateAroundObject(&camera, &center, 1));
    // With the start call this makes 30 of 60 steps. The camera circles at radius 5 around x = 1,
    // so it should stand near (1, 2, -5), and after the half turn near (-4, 2, 0).
    f.Frames(29); // a quarter turn, counter-clockwise seen from above
    EXPECT_NEAR(camera.Position().z, -5, 0.01f);
    f.FramesUntilDone(h);
    EXPECT_NEAR(camera.Position().x, -4, 0.02f);
    EXPECT_NEAR(camera.Position().y, 2, 1e-4f);
    EXPECT_NEAR(glm::length(camera.Position() - Vec3{1, 2, 0}), 5, 1e-3f);
}

TEST(VeskRotation, LookAtCameraKeepsFacingUntilStopped) {
    MotionFixture f;
    Transform& sign = f.Object("sign")->transform;
    Transform& camera = f.Object("camera")->transform;
    camera.SetPosition({0, 0, 5});
    RoutineHandle h = f.Start(VeskLibrary::LookAtCamera(&sign, &camera, 0.1f));
    for (Vec3 p : {Vec3{5, 0, 0}, Vec3{0, 0, -5}, Vec3{-3, 4, 0}}) {
        camera.SetPosition(p);
        f.Frames(1);
        // Two unit vectors have a dot product of 1 only when they point the same way.
        EXPECT_NEAR(glm::dot(sign.Forward(), glm::normalize(p)), 1, 1e-4f);
    }
    EXPECT_TRUE(f.Running(h));
    f.host->StopRoutine(h);
    camera.SetPosition({0, 0, 5});
    f.Frames(1);
    EXPECT_NEAR(glm::dot(sign.Forward(), glm::normalize(Vec3{-3, 4, 0})), 1, 1e-4f);
}
} // namespace
} // namespace isle
