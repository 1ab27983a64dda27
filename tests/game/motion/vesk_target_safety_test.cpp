/*
 * Starts many kinds of library routine, destroys the object each depends on and checks that the
 * routine ends soon without writing to the object that comes next. Targets builds one object with
 * the needed components and a second one to aim at, and a table row turns them into a routine. The
 * main loop then runs a fixed order: start, a few frames, destroy, one frame to free the object,
 * create a newcomer, run to the end. The last test covers the other moment, a target destroyed
 * after the routine was built but before it was started.
 */
#include <functional>

#include "game/motion/vesk_library.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/ui_pointer_events.h"
#include "tests/game/motion/motion_fixture.h"

namespace isle {
namespace {
using namespace motion_test;

// One object carrying every kind of target, and a second one to aim at.
struct Targets {
    SceneObject* object;
    SceneObject* goal;
    // Both objects belong to the fixture's scene; this struct only points at them. The pointers
    // must not be used once the scene has freed the object.
    explicit Targets(MotionFixture& f) : object(f.Object("object")), goal(f.Object("goal")) {
        object->AddComponent<UIImage>();
        object->AddComponent<UIText>();
        object->AddComponent<SpriteRenderer>();
        object->AddComponent<Text3D>();
        // A renderer without blend shapes gives ChangeBlendshape nothing to do, so one weight is
        // needed.
        object->AddComponent<MeshRenderer>()->blendShapeWeights = {0};
        object->AddComponent<Camera>();
        object->AddComponent<CameraNoise>();
        object->AddComponent<Animator>();
        object->AddComponent<RigidBody>();
        object->AddComponent<Collider>();
        object->AddComponent<ParticleEffect>();
        object->AddComponent<UIPointerEvents>();
        // Keeps the goal away from the object, so that following, orbiting and facing it have a
        // real distance to work with.
        goal->transform.SetPosition({5, 0, 0});
    }
    Transform* T() const { return &object->transform; }
    // Looks the component up at the time of the call, so it is only meant for building a routine
    // while the object still exists.
    template <class C> C* Get() const { return object->GetComponent<C>(); }
};

// A routine that outlives its target's object ends at its next step and touches nothing:
// the object is freed and its slot handed to a new object, so a stale write would land
// in freed memory or in the newcomer.
TEST(VeskRoutines, EndQuietlyWhenTheirTargetIsDestroyed) {
    using V = Vec3;
    // The routine is built by a function instead of being stored, because its targets exist only
    // once the loop has made a fixture for that row.
    struct Case {
        const char* name;
        std::function<Routine(const Targets&)> start;
        // Set on rows that aim at a second object: there the goal goes away while the moved object
        // stays, and the routine has to end all the same.
        bool destroyGoal = false;
    };
    // The times are long enough for a routine to be still at work when its object goes, four
    // frames after the start: delays of 0.5 s last 30 frames and runs of 1 s last 60. Rows with a
    // delay lose the target while waiting, the others in the middle of their change. A new routine
    // needs a row here, and a second one with `true` if it also reads another object.
    const Case cases[] = {
        {"Activate", [](const Targets& t) { return VeskLibrary::Activate(t.object, 0.5f); }},
        {"ActivateCollider",
         [](const Targets& t) { return VeskLibrary::ActivateCollider(t.Get<Collider>(), 0.5f, false); }},
        {"WorkingAnimator",
         [](const Targets& t) { return VeskLibrary::WorkingAnimator(t.object, 0.5f, false); }},
        {"ChangeRaycastImage",
         [](const Targets& t) { return VeskLibrary::ChangeRaycastImage(t.Get<UIImage>(), false, 0.5f); }},
        {"ActivateBuildingButton",
         [](const Targets& t) { return VeskLibrary::ActivateBuildingButton(t.object, 0.5f); }},
        {"ChangeMaterialDelay",
         [](const Targets& t) { return VeskLibrary::ChangeMaterialDelay(t.object, {}, 0.5f); }},
        {"ChangeSpriteDelay",
         [](const Targets& t) { return VeskLibrary::ChangeSpriteDelay(t.object, "x", 0.5f); }},
        {"PlayAnimatorWithDelay",
         [](const Targets& t) { return VeskLibrary::PlayAnimatorWithDelay(t.Get<Animator>(), 0.5f, "x"); }},
        {"PlayParticleDelay",
         [](const Targets& t) { return VeskLibrary::PlayParticleDelay(t.object, 0.5f); }},
        {"DisablePhysic",
         [](const Targets& t) { return VeskLibrary::DisablePhysic(t.Get<RigidBody>(), 0.5f); }},
        {"LocalLinearMovement4",
         [](const Targets& t) { return VeskLibrary::LocalLinearMovement(t.T(), V{1}, 1, 0); }},
        {"LocalLinearMovement",
         [](const Targets& t) { return VeskLibrary::LocalLinearMovement(t.T(), V{1}, 1); }},
        {"LocalLinearMovementWithDelay",
         [](const Targets& t) { return VeskLibrary::LocalLinearMovementWithDelay(t.T(), V{1}, 1, 0.5f); }},
        {"LinearMovementWithDelay",
         [](const Targets& t) { return VeskLibrary::LinearMovementWithDelay(t.T(), V{1}, 1, 0.5f); }},
        {"SmoothMovement", [](const Targets& t) { return VeskLibrary::SmoothMovement(t.T(), V{1}, 1); }},
        {"SmoothMovementUpdated",
         [](const Targets& t) { return VeskLibrary::SmoothMovementUpdated(t.T(), &t.goal->transform, 1); }},
        {"SmoothMovementUpdated goal",
         [](const Targets& t) { return VeskLibrary::SmoothMovementUpdated(t.T(), &t.goal->transform, 1); },
         true},
        {"SmoothMovementUpdatedDelay",
         [](const Targets& t) {
             // With the delay, the loss of the object falls into the wait, before the goal has
             // been followed at all.
             return VeskLibrary::SmoothMovementUpdatedDelay(t.T(), &t.goal->transform, 1, 0.5f);
         }},
        {"LocalSmoothMovement",
         [](const Targets& t) { return VeskLibrary::LocalSmoothMovement(t.T(), V{1}, 1); }},
        {"LocalSmoothMovementWithDelay",
         [](const Targets& t) { return VeskLibrary::LocalSmoothMovementWithDelay(0.5f, t.T(), V{1}, 1); }},
        {"HideDetailWithDelay",
         [](const Targets& t) { return VeskLibrary::HideDetailWithDelay(t.object, 1, 1, 0.5f); }},
        {"ParabolaMovement",
         [](const Targets& t) { return VeskLibrary::ParabolaMovement(t.T(), V{1}, 1, 1); }},
        {"LocalScale", [](const Targets& t) { return VeskLibrary::LocalScale(t.T(), V{2}, 1); }},
        {"LocalScaleWithDelay",
         [](const Targets& t) { return VeskLibrary::LocalScaleWithDelay(0.5f, t.T(), V{2}, 1); }},
        {"ScaleFromToByTime",
         [](const Targets& t) { return VeskLibrary::ScaleFromToByTime(t.T(), V{0}, V{2}, 1); }},
        {"RotateEuler", [](const Targets& t) { return VeskLibrary::RotateEuler(t.T(), V{90}, 1); }},
        {"RotateEulerDelay",
         [](const Targets& t) { return VeskLibrary::RotateEulerDelay(t.T(), V{90}, 1, 0.5f); }},
        {"RotateLocalEuler", [](const Targets& t) { return VeskLibrary::RotateLocalEuler(t.T(), V{90}, 1); }},
        {"RotateLocalEulerDelay",
         [](const Targets& t) { return VeskLibrary::RotateLocalEulerDelay(t.T(), V{90}, 1, 0.5f); }},
        {"RotateAroundY", [](const Targets& t) { return VeskLibrary::RotateAroundY(t.T(), 360, 1); }},
        {"RotateAroundZ", [](const Targets& t) { return VeskLibrary::RotateAroundZ(t.T(), 360, 1); }},
        {"RotateAroundObject",
         [](const Targets& t) { return VeskLibrary::RotateAroundObject(t.T(), &t.goal->transform, 1); }},
        {"RotateAroundObject centre",
         [](const Targets& t) { return VeskLibrary::RotateAroundObject(t.T(), &t.goal->transform, 1); },
         true},
        {"LookAtCamera",
         [](const Targets& t) { return VeskLibrary::LookAtCamera(t.T(), &t.goal->transform, 1); }},
        {"LookAtCamera target",
         [](const Targets& t) { return VeskLibrary::LookAtCamera(t.T(), &t.goal->transform, 1); }, true},
        {"ImageAlpha", [](const Targets& t) { return VeskLibrary::ImageAlpha(t.Get<UIImage>(), 0, 1); }},
        {"ImageAlphaToZeroDelay",
         [](const Targets& t) { return VeskLibrary::ImageAlphaToZeroDelay(t.Get<UIImage>(), 1, 0.5f); }},
        {"ImageAlphaToAlphaWithDelay",
         [](const Targets& t) {
             return VeskLibrary::ImageAlphaToAlphaWithDelay(t.Get<UIImage>(), 1, 0, 1, 0.5f);
         }},
        {"SpriteAlpha",
         [](const Targets& t) { return VeskLibrary::SpriteAlpha(t.Get<SpriteRenderer>(), 0, 1); }},
        {"TextAlphaToZeroDelay",
         [](const Targets& t) { return VeskLibrary::TextAlphaToZeroDelay(t.Get<UIText>(), 1, 0.5f); }},
        {"TextAlphaToOne",
         [](const Targets& t) {
             // The fade ends when the alpha reaches 1, so it starts from 0 to be still running
             // when the object is destroyed.
             t.Get<UIText>()->color.a = 0;
             return VeskLibrary::TextAlphaToOne(t.Get<UIText>(), 1);
         }},
        {"TextMeshAlphaToZero",
         [](const Targets& t) { return VeskLibrary::TextMeshAlphaToZero(t.Get<Text3D>(), 1); }},
        {"ColorToColor",
         [](const Targets& t) { return VeskLibrary::ColorToColor(t.Get<UIImage>(), {}, {}, 1, 0.5f); }},
        {"ChangeMaterialColor",
         [](const Targets& t) { return VeskLibrary::ChangeMaterialColor(t.object, {}, 1); }},
        {"ChangeMaterialMeshColor",
         [](const Targets& t) { return VeskLibrary::ChangeMaterialMeshColor(t.object, {}, 1); }},
        {"SmoothFillAmount",
         [](const Targets& t) { return VeskLibrary::SmoothFillAmount(t.Get<UIImage>(), 0, 1); }},
        {"SmoothFillerAmount",
         [](const Targets& t) { return VeskLibrary::SmoothFillerAmount(t.Get<UIImage>(), 0, 1, 1); }},
        {"SmoothFillerAmountWithDelay",
         [](const Targets& t) {
             return VeskLibrary::SmoothFillerAmountWithDelay(t.Get<UIImage>(), 0, 1, 1, 0.5f);
         }},
        {"SmoothAnimatorSpeed",
         [](const Targets& t) { return VeskLibrary::SmoothAnimatorSpeed(t.object, 0, 1); }},
        {"ChangeBlendshape",
         [](const Targets& t) {
             // The 0.5 s delay holds back the first weight write, so the renderer is gone by the
             // time it would come.
             return VeskLibrary::ChangeBlendshape(t.Get<MeshRenderer>(), 0, 1, 1, 0.5f);
         }},
        {"SmoothCameraFOWDelay",
         [](const Targets& t) { return VeskLibrary::SmoothCameraFOWDelay(t.Get<Camera>(), 10, 1, 0.5f); }},
        {"SmoothCameraOrthoSize",
         [](const Targets& t) { return VeskLibrary::SmoothCameraOrthoSize(t.Get<Camera>(), 1, 1); }},
        {"SmoothCameraShake",
         [](const Targets& t) { return VeskLibrary::SmoothCameraShake(t.Get<CameraNoise>(), 1, 1); }},
        {"SmoothDisableRigidbody",
         [](const Targets& t) { return VeskLibrary::SmoothDisableRigidbody(t.Get<RigidBody>()); }},
        {"TimeToText", [](const Targets& t) { return VeskLibrary::TimeToText(t.Get<UIText>(), 10); }},
        {"ReloadingTimer", [](const Targets& t) { return VeskLibrary::ReloadingTimer(t.Get<UIText>(), 10); }},
        {"ChangeNumberSmooth",
         [](const Targets& t) { return VeskLibrary::ChangeNumberSmooth(t.object, 0, 1e6f, 1000); }},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each row keeps a routine or object left by one row from affecting
        // the next.
        MotionFixture f;
        Targets targets(f);
        // Start runs the routine up to its first wait, so it has taken its targets while they were
        // still alive.
        RoutineHandle h = f.Start(c.start(targets));
        f.Frames(3);
        f.scene.Destroy(c.destroyGoal ? targets.goal : targets.object);
        f.Frames(1); // the object is freed at the end of this frame
        // Made only after the frame that frees the object, because until then the old slot is
        // still taken.
        SceneObject* newcomer = f.Object("newcomer");
        // Gives the newcomer a text of its own, so that a late write from one of the text routines
        // would show.
        newcomer->AddComponent<UIText>()->text = "untouched";
        // The limit of 40 keeps a routine that does not end, such as LookAtCamera with a living
        // target, from running on without end.
        const int frames = f.FramesUntilDone(h, 40);
        // Four frames of a 30-frame delay have passed, so about 26 remain. A routine that ignored
        // the loss and played out its full second would need about 56 more frames and break the
        // limit of 30.
        EXPECT_LE(frames, 30) << c.name; // the next step after the delay at the latest
        // A new object starts with scale 1, position 0 and active, so a different value means that
        // a routine wrote to it.
        EXPECT_EQ(newcomer->transform.LocalScale(), Vec3{1}) << c.name;
        EXPECT_EQ(newcomer->transform.LocalPosition(), Vec3{0}) << c.name;
        EXPECT_EQ(newcomer->GetComponent<UIText>()->text, "untouched") << c.name;
        EXPECT_TRUE(newcomer->ActiveSelf()) << c.name;
    }
}

TEST(VeskRoutines, ATargetGoneBeforeTheStartEndsInTheStartCall) {
    MotionFixture f;
    SceneObject* o = f.Object();
    auto* image = o->AddComponent<UIImage>();
    // Building a routine writes nothing yet: a first step would have moved the fill off its 1 to
    // just above 0.5, which the last check would catch.
    Routine fill = VeskLibrary::SmoothFillerAmount(image, 0.5f, 1, 1);
    Routine scale = VeskLibrary::LocalScale(&o->transform, Vec3{2}, 1);
    // No frame runs after this, so the object is marked as destroyed but its memory is still
    // there. That is what allows the image to be read at the end.
    f.scene.Destroy(o);
    // The target has to be tested before the first write, not just after a wait, since the start
    // call already runs the first step. The routine is moved in, so `fill` must not be used
    // afterwards.
    EXPECT_FALSE(f.Running(f.Start(std::move(fill))));
    EXPECT_FALSE(f.Running(f.Start(std::move(scale))));
    EXPECT_EQ(image->fillAmount, 1); // still in memory until the frame ends, and left alone
}
} // namespace
} // namespace isle
