/*
 * Runs the delayed actions of VeskLibrary as routines on a hand-stepped engine and checks when
 * they take effect. A table pairs a function that prepares an object and returns the routine with
 * one that tells whether the action has happened. A separate test destroys the object during the
 * wait.
 */
#include <functional>

#include "game/motion/vesk_library.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/ui_pointer_events.h"
#include "tests/game/motion/motion_fixture.h"

namespace isle {
namespace {
using namespace motion_test;

// Preparation puts the object in a state where done is false, otherwise the check just before the
// deadline would fail. It happens when start is called, ahead of the wait.
TEST(VeskActions, EachActsOnceItsWaitIsOver) {
    struct Case {
        const char* name;
        std::function<Routine(SceneObject&)> start; // also prepares the object
        std::function<bool(SceneObject&)> done;
    };
    const Case cases[] = {
        {"Activate",
         [](SceneObject& o) {
             o.SetActive(false);
             return VeskLibrary::Activate(&o, 0.5f);
         },
         [](SceneObject& o) { return o.ActiveSelf(); }},
        {"Deactivate", [](SceneObject& o) { return VeskLibrary::Deactivate(&o, 0.5f); },
         [](SceneObject& o) { return !o.ActiveSelf(); }},
        {"ActivateCollider",
         [](SceneObject& o) {
             // Here the delay comes before the flag, while ChangeRaycastImage takes the flag
             // first. Swapped arguments would still compile, as float and bool convert to each
             // other.
             return VeskLibrary::ActivateCollider(o.AddComponent<Collider>(), 0.5f, false);
         },
         [](SceneObject& o) { return !o.GetComponent<Collider>()->enabled; }},
        {"WorkingAnimator",
         [](SceneObject& o) {
             o.AddComponent<Animator>();
             return VeskLibrary::WorkingAnimator(&o, 0.5f, false);
         },
         [](SceneObject& o) { return !o.GetComponent<Animator>()->enabled; }},
        {"ChangeRaycastImage",
         [](SceneObject& o) {
             return VeskLibrary::ChangeRaycastImage(o.AddComponent<UIImage>(), false, 0.5f);
         },
         [](SceneObject& o) { return !o.GetComponent<UIImage>()->raycastTarget; }},
        {"ActivateBuildingButton",
         [](SceneObject& o) {
             // Events, fill and colour all start away from their final values, so the end check
             // proves that the action set the three of them.
             o.AddComponent<UIPointerEvents>()->enabled = false;
             auto* image = o.AddComponent<UIImage>();
             image->fillAmount = 0.3f;
             image->color = {0.5f, 0.5f, 0.5f, 0.4f};
             return VeskLibrary::ActivateBuildingButton(&o, 0.5f);
         },
         [](SceneObject& o) {
             const auto* image = o.GetComponent<UIImage>();
             return o.GetComponent<UIPointerEvents>()->enabled && image->fillAmount == 1 &&
                    image->color == Color{1, 1, 1, 1};
         }},
        {"ChangeMaterialDelay",
         [](SceneObject& o) {
             o.AddComponent<MeshRenderer>();
             return VeskLibrary::ChangeMaterialDelay(&o, Material{{1, 0, 0, 1}}, 0.5f);
         },
         [](SceneObject& o) {
             return o.GetComponent<MeshRenderer>()->MainMaterial().color == Color{1, 0, 0, 1};
         }},
        {"ChangeSpriteDelay",
         [](SceneObject& o) {
             o.AddComponent<SpriteRenderer>()->sprite = "wood";
             return VeskLibrary::ChangeSpriteDelay(&o, "coin", 0.5f);
         },
         [](SceneObject& o) { return o.GetComponent<SpriteRenderer>()->sprite == "coin"; }},
        {"PlayAnimatorWithDelay",
         [](SceneObject& o) {
             auto* animator = o.AddComponent<Animator>();
             animator->AddState({"Idle"});
             animator->AddState({"Open"});
             return VeskLibrary::PlayAnimatorWithDelay(animator, 0.5f, "Open");
         },
         [](SceneObject& o) { return o.GetComponent<Animator>()->CurrentState() == "Open"; }},
        {"PlayParticleDelay",
         [](SceneObject& o) {
             // Looping keeps the effect playing once started, so the check does not depend on its
             // duration.
             o.AddComponent<ParticleEffect>()->loop = true;
             return VeskLibrary::PlayParticleDelay(&o, 0.5f);
         },
         [](SceneObject& o) { return o.GetComponent<ParticleEffect>()->IsPlaying(); }},
        {"DisablePhysic",
         [](SceneObject& o) {
             auto* body = o.AddComponent<RigidBody>();
             // Starting kinematic makes done false whatever the default gravity is. The action
             // must leave the body neither kinematic nor under gravity.
             body->isKinematic = true;
             return VeskLibrary::DisablePhysic(body, 0.5f);
         },
         [](SceneObject& o) {
             const auto* body = o.GetComponent<RigidBody>();
             return !body->isKinematic && !body->useGravity;
         }},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps objects and elapsed time from carrying over.
        MotionFixture f;
        SceneObject* o = f.Object();
        RoutineHandle h = f.Start(c.start(*o));
        // 29 frames are about 0.483 s, and the next one reaches 0.5 s. Together the checks pin the
        // action to a single frame.
        f.Frames(29);
        EXPECT_FALSE(c.done(*o)) << c.name << " acted before 0.5 s";
        f.Frames(1);
        EXPECT_TRUE(c.done(*o)) << c.name << " did not act at 0.5 s";
        // The routine must end in the same frame in which it acts.
        EXPECT_FALSE(f.Running(h)) << c.name;
    }
}

TEST(VeskActions, DeactivateLeavesADestroyedObjectAndItsSlotsNextTenantAlone) {
    MotionFixture f;
    SceneObject* doomed = f.Object("doomed");
    RoutineHandle h = f.Start(VeskLibrary::Deactivate(doomed, 0.5f));
    f.Frames(10);
    // Destroyed after 10 of the 30 frames, so the routine is still waiting and will wake with its
    // target gone.
    f.scene.Destroy(doomed);
    f.Frames(1); // freed now; the next object may take its slot
    SceneObject* tenant = f.Object("tenant");
    // Also fails if the routine hangs on the missing object. One that kept a bare pointer could
    // switch off the tenant in the reused slot.
    f.FramesUntilDone(h);
    EXPECT_TRUE(tenant->ActiveSelf());
}
} // namespace
} // namespace isle
