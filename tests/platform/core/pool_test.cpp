/*
 * Checks how a pool hands out copies of a template object, takes them back and hands the same ones
 * out again. Every test but the last builds a Fixture, whose template carries a child and an
 * animator, and then spawns and returns copies and steps the engine with Frame, which is what
 * brings delayed calls and delayed returns due. Small probe components count their callbacks, so
 * the pool's behaviour is read from their fields. The last test sets up its own engine, because
 * there the template is created by a scene's load function.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
// Loop counts turn into seconds through this step: 30 frames are half a second and 60 are one
// second.
constexpr float kFrame = 1.0f / 60.0f;

class Soldier : public ComponentOf<Soldier> {
public:
    int health = 10;
    int created = 0;
    int strikes = 0;
    void Strike() { ++strikes; }
    // A re-check that keeps itself going, as a walking soldier's does.
    void Recheck() {
        ++strikes;
        // Each run books the next one 0.2 s later, so one call that slipped through would keep
        // adding strikes for as long as frames run.
        INVOKE(Recheck, 0.2f);
    }
    SceneObject* weapon = nullptr; // a child: the copy's own weapon
    SceneObject* home = nullptr;   // outside the template: stays shared
    void OnCreated() override { ++created; }
    // Both pointers go through the map, though only weapon has a counterpart in the copy; home
    // must come out unchanged.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(weapon);
        map.Remap(home);
    }
};

// Sits on the copy's child: the pool's callbacks reach the whole copy.
class Quiver : public ComponentOf<Quiver> {
public:
    int arrows = 5, returns = 0, retakes = 0, reloads = 0;
    void Reload() { ++reloads; }
    // Both flags start true, so a later false proves that the callback ran and found the object
    // inactive.
    bool activeWhenReturned = true, activeWhenRetaken = true;
    void OnReturnedToPool() override {
        ++returns;
        activeWhenReturned = Object().ActiveInHierarchy();
    }
    // The refill happens on the way out, not on return, so a waiting copy still shows the arrows
    // it came back with.
    void OnTakenFromPool() override {
        ++retakes;
        arrows = 5;
        activeWhenRetaken = Object().ActiveInHierarchy();
    }
};

// Members initialise in declaration order: engine must come before scene, and scene before the
// objects made from it.
struct Fixture {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* home = scene.CreateObject("home");
    SceneObject* templ = scene.CreateTemplate("soldier");
    Fixture() {
        auto* s = templ->AddComponent<Soldier>();
        SceneObject* weapon = scene.CreateObject("weapon", &templ->transform);
        s->weapon = weapon;
        s->home = home;
        weapon->AddComponent<Quiver>();
        auto* a = templ->AddComponent<Animator>();
        a->AddState({"Idle"});
        a->AddState({"Run"});
        a->SetDefaultBool("Walk", false);
    }
};

TEST(Pool, CopiesAreRealObjectsWithTheirOwnChildren) {
    Fixture f;
    EXPECT_EQ(f.templ->GetComponent<Soldier>()->created, 0); // templates never wake
    SceneObject* copy = f.engine.GetPool().Spawn(*f.templ, Vec3{1, 2, 3});
    auto* s = copy->GetComponent<Soldier>();
    EXPECT_EQ(s->created, 1);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->transform.Position(), Vec3(1, 2, 3));
    ASSERT_NE(s->weapon, nullptr);
    EXPECT_EQ(&s->weapon->transform, copy->transform.Child(0));
    EXPECT_EQ(s->home, f.home);
    // The template has a Soldier too, so a count of one shows that finds leave templates out.
    EXPECT_EQ(f.scene.FindAll<Soldier>().size(), 1u);
}

// Instantiate and Spawn must agree here. Under a hidden parent the wake-up is put off, not lost:
// created goes from 0 to 1 when the parent is shown.
TEST(Pool, ACopyUnderAParentWakesOnlyWhenThatParentIsActive) {
    Fixture f;
    SceneObject* shown = f.scene.CreateObject("shown");
    SceneObject* hidden = f.scene.CreateObject("hidden");
    hidden->SetActive(false);
    SceneObject* a = f.scene.Instantiate(*f.templ, &shown->transform);
    SceneObject* b = f.engine.GetPool().Spawn(*f.templ, Vec3{1, 0, 0}, &shown->transform);
    SceneObject* c = f.scene.Instantiate(*f.templ, &hidden->transform);
    EXPECT_EQ(a->GetComponent<Soldier>()->created, 1);
    EXPECT_EQ(b->GetComponent<Soldier>()->created, 1);
    EXPECT_EQ(c->GetComponent<Soldier>()->created, 0);
    hidden->SetActive(true);
    EXPECT_EQ(c->GetComponent<Soldier>()->created, 1);
}

TEST(Pool, ReturnedCopyIsReusedWithItsFieldsAndADefaultAnimator) {
    Fixture f;
    Pool& pool = f.engine.GetPool();
    SceneObject* copy = pool.Spawn(*f.templ);
    auto* s = copy->GetComponent<Soldier>();
    auto* anim = copy->GetComponent<Animator>();
    f.engine.Frame(kFrame);
    s->health = 3;
    anim->SetBool("Walk", true);
    anim->Play("Run");
    // Reuse gives back the same pointer, so only the handle can tell this outing from the next.
    const ObjectHandle before = copy->Handle();

    pool.Return(copy);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(f.scene.Resolve(before), nullptr); // targets holding it learn it is gone
    pool.Return(copy);                           // a second return does nothing
    EXPECT_EQ(pool.WaitingCopies(*f.templ), 1u);

    SceneObject* again = pool.Spawn(*f.templ);
    EXPECT_EQ(again, copy);
    // The pool leaves plain fields as they were and does not run OnCreated again; a component that
    // needs fresh values must set them in OnTakenFromPool.
    EXPECT_EQ(s->health, 3);
    EXPECT_EQ(s->created, 1);
    EXPECT_FALSE(anim->GetBool("Walk"));
    f.engine.Frame(kFrame);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(pool.WaitingCopies(*f.templ), 0u);
}

TEST(Pool, ComponentsOfTheWholeCopyHearItGoBackAndOutAgain) {
    Fixture f;
    Pool& pool = f.engine.GetPool();
    SceneObject* copy = pool.Spawn(*f.templ);
    auto* q = copy->GetComponentInChildren<Quiver>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->retakes, 0); // a fresh copy needs no reset
    q->arrows = 1;

    pool.Return(copy);
    pool.Return(copy); // already back: no second call
    EXPECT_EQ(q->returns, 1);
    EXPECT_FALSE(q->activeWhenReturned);
    EXPECT_EQ(q->arrows, 1);

    // This has to be an ASSERT: q belongs to copy, so the checks below mean nothing if another
    // object came out.
    ASSERT_EQ(pool.Spawn(*f.templ), copy);
    EXPECT_EQ(q->retakes, 1);
    EXPECT_FALSE(q->activeWhenRetaken); // reset before it wakes
    EXPECT_EQ(q->arrows, 5);
    EXPECT_TRUE(copy->ActiveInHierarchy());
}

TEST(Pool, ACopyBackInThePoolRunsNoneOfItsDelayedCallsNotEvenOnceOutAgain) {
    Fixture f;
    Pool& pool = f.engine.GetPool();
    SceneObject* copy = pool.Spawn(*f.templ);
    auto* s = copy->GetComponent<Soldier>();
    auto* q = copy->GetComponentInChildren<Quiver>();
    INVOKE_ON(s, Strike, 0.5f);
    INVOKE_ON(s, Recheck, 0.2f);
    INVOKE_ON(q, Reload, 0.5f); // the copy's children are part of it
    pool.Return(copy);
    INVOKE_ON(s, Strike, 0.1f); // asked of it while it waits in the pool
    for (int i = 0; i < 30; ++i)
        f.engine.Frame(kFrame);
    EXPECT_EQ(s->strikes, 0);
    EXPECT_EQ(q->reloads, 0);
    // An empty queue shows that the calls were dropped, not merely late.
    EXPECT_EQ(f.engine.Invocations().Count(), 0u);

    // Sent out again before the old calls came due: they stay the old outing's.
    INVOKE_ON(s, Strike, 0.5f);
    pool.Return(copy);
    ASSERT_EQ(pool.Spawn(*f.templ), copy);
    // One second is twice the 0.5 s delay, so the old Strike would have come due while the copy is
    // out again.
    for (int i = 0; i < 60; ++i)
        f.engine.Frame(kFrame);
    EXPECT_EQ(s->strikes, 0);
    // What it is asked on its new outing runs.
    INVOKE_ON(s, Strike, 0.1f);
    INVOKE_ON(q, Reload, 0.1f);
    // Ten frames are about 0.17 s, enough for both 0.1 s calls to run, and each must run exactly
    // once.
    for (int i = 0; i < 10; ++i)
        f.engine.Frame(kFrame);
    EXPECT_EQ(s->strikes, 1);
    EXPECT_EQ(q->reloads, 1);
}

TEST(Pool, DelayedReturnSkipsACopyThatWentOutAgain) {
    Fixture f;
    Pool& pool = f.engine.GetPool();
    SceneObject* copy = pool.Spawn(*f.templ);
    // This return belongs to the first outing. The copy comes back early and leaves again at the
    // same address, so the pointer alone cannot show that the request is stale.
    pool.ReturnAfter(copy, 0.5f);
    pool.Return(copy);
    SceneObject* again = pool.Spawn(*f.templ);
    ASSERT_EQ(again, copy);
    for (int i = 0; i < 60; ++i)
        f.engine.Frame(kFrame);
    EXPECT_TRUE(pool.IsOut(again));

    pool.ReturnAfter(again, 0.5f);
    // 29 frames are about 0.483 s, just short of the delay; the two after them reach about 0.517
    // s, which leaves room for rounding at frame 30.
    for (int i = 0; i < 29; ++i)
        f.engine.Frame(kFrame);
    EXPECT_TRUE(pool.IsOut(again));
    f.engine.Frame(kFrame);
    f.engine.Frame(kFrame);
    EXPECT_FALSE(pool.IsOut(again));
}

TEST(Pool, DestroyedCopiesAreNotHandedOut) {
    Fixture f;
    Pool& pool = f.engine.GetPool();
    SceneObject* copy = pool.Spawn(*f.templ);
    pool.Return(copy);
    f.scene.Destroy(copy);
    f.engine.Frame(kFrame);
    SceneObject* fresh = pool.Spawn(*f.templ);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    EXPECT_EQ(fresh->GetComponent<Soldier>()->health, 10);
}
// A scene load ends every copy of the old scene: none is handed out again, counted, or
// acts afterwards, not even one that would outlive the load under an object kept across it.
TEST(Pool, AfterASceneLoadNoCopyOfTheOldSceneIsHandedOutOrActs) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Pool& pool = engine.GetPool();
    SceneObject* keeper = scene.CreateObject("keeper");
    keeper->survivesSceneLoad = true;
    SceneObject* templ = nullptr;
    // The load function runs on each load and writes templ through the reference, so after the
    // second load templ names the new scene's template.
    engine.RegisterScene("Island", [&templ](Scene& s) {
        templ = s.CreateTemplate("soldier");
        templ->AddComponent<Soldier>();
    });
    engine.LoadScene("Island");
    SceneObject* marching = pool.Spawn(*templ, &keeper->transform);
    marching->GetComponent<Soldier>()->Recheck();
    SceneObject* waiting = pool.Spawn(*templ);
    SceneObject* waitingUnderKeeper = pool.Spawn(*templ, &keeper->transform);
    SceneObject* leaving = pool.Spawn(*templ);
    pool.Return(waiting);
    pool.Return(waitingUnderKeeper);
    pool.ReturnAfter(leaving, 0.5f);
    engine.Frame(kFrame);
    // All four were spawned before the first return, so none could be a reused copy.
    ASSERT_EQ(pool.CopiesMade(), 4u);

    engine.LoadScene("Island");
    EXPECT_EQ(pool.CopiesMade(), 0u);
    EXPECT_EQ(pool.CopiesWaiting(), 0u);
    EXPECT_TRUE(keeper->transform.Children().empty()) << "the copies kept under it went with the scene";
    // One second outlasts both the pending 0.5 s return and several 0.2 s re-checks, so anything
    // left over from the old scene would have acted by now.
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    for (const InvocationQueue::Pending& p : engine.Invocations().List())
        EXPECT_NE(p.method, "Recheck") << "the marching copy still re-checks";
    SceneObject* fresh = pool.Spawn(*templ);
    EXPECT_EQ(fresh->GetComponent<Soldier>()->created, 1) << "a new copy, not one of the old scene";
    EXPECT_EQ(pool.CopiesMade(), 1u);
    EXPECT_TRUE(pool.IsOut(fresh));
}
} // namespace
} // namespace isle
