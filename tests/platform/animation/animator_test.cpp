/*
 * Drives an Animator by hand with Tick to check its state transitions and its named parameters.
 * Transitions name their states by text and are resolved while ticking, so they may be added
 * before the states they lead to. Parameters can be read by name or by id, and copies spawned from
 * a template must keep the same ids.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
// Idle -> Walk while "Walk"; any -> Hit while "Hit"; Walk -> Idle when "Walk" drops.
Animator& Rig(Scene& scene) {
    auto& a = *scene.CreateObject("Figure")->AddComponent<Animator>();
    a.AddState({.name = "Idle"});
    a.AddState({.name = "Walk"});
    // With no from state given, this applies in whatever state is current. Its target is not added
    // here, so a test can add it later.
    a.AddTransition({.to = "Hit", .when = [](const Animator& x) { return x.GetBool("Hit"); }});
    a.AddTransition(
        {.from = "Idle", .to = "Walk", .when = [](const Animator& x) { return x.GetBool("Walk"); }});
    a.AddTransition(
        {.from = "Walk", .to = "Idle", .when = [](const Animator& x) { return !x.GetBool("Walk"); }});
    // Its condition is true on every tick, so it would fire at once if an unknown from state were
    // taken to mean any state.
    a.AddTransition({.from = "Nowhere", .to = "Walk", .when = [](const Animator&) { return true; }});
    return a;
}

TEST(Animator, FollowsTransitionsByStateAndReachesStatesAddedLater) {
    Engine engine;
    Animator& a = Rig(engine.GetScene());
    a.Tick(0.1f);
    EXPECT_EQ(a.CurrentState(), "Idle") << "a transition from a state that does not exist never fires";
    a.SetBool("Walk", true);
    a.Tick(0.1f);
    EXPECT_EQ(a.CurrentState(), "Walk");
    EXPECT_EQ(a.CurrentStateId(), a.StateId("Walk"));
    a.SetBool("Hit", true);
    a.Tick(0.1f);
    EXPECT_EQ(a.CurrentState(), "Walk") << "no Hit state yet";
    // Both "Hit" and "Walk" are still true, so the next tick can take the waiting transition
    // without a parameter being set again.
    a.AddState({.name = "Hit", .loop = false});
    a.Tick(0.1f);
    EXPECT_EQ(a.CurrentState(), "Hit") << "a state added after the first tick is found";
    EXPECT_EQ(a.StateId("Nowhere"), -1);
}

TEST(Animator, ParametersByNameOrIdAgreeResetToTheirDefaultsAndKeepTheirIdsInCopies) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* figure = scene.CreateTemplate("Figure");
    auto& a = *figure->AddComponent<Animator>();
    a.AddState({.name = "Idle"});
    a.SetDefaultBool("Armed", true);
    a.SetDefaultInteger("Death", 2);
    const int hit = a.ParameterId("Hit");
    a.SetBool("Hit", true);
    a.SetInteger("Hit", 7); // the same name as an integer is a value of its own
    a.SetFloat("Speed", 1.5f);
    EXPECT_TRUE(a.GetBool(hit));
    EXPECT_EQ(a.GetInteger("Hit"), 7);
    EXPECT_EQ(a.ParameterId("Hit"), hit);
    EXPECT_FALSE(a.GetBool("Unknown"));
    EXPECT_FALSE(a.GetBool(99));

    // The values go along with the copy too, so "Hit" starts out true there.
    Animator& copy = *engine.GetPool().Spawn(*figure, {0, 0, 0})->GetComponent<Animator>();
    EXPECT_EQ(copy.ParameterId("Hit"), hit);
    EXPECT_TRUE(copy.GetBool(hit));
    // Parameters given a default return to it, Armed to true and Death to 2; the others fall back
    // to false or zero.
    copy.ResetToDefault();
    EXPECT_FALSE(copy.GetBool(hit));
    EXPECT_EQ(copy.GetInteger("Hit"), 0);
    EXPECT_EQ(copy.GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(copy.GetBool("Armed"));
    EXPECT_EQ(copy.GetInteger("Death"), 2);
    EXPECT_TRUE(a.GetBool(hit)) << "the template keeps its own values";
}
} // namespace
} // namespace isle
