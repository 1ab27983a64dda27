#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Soldier : public ComponentOf<Soldier> {
public:
    int health = 10;
    int created = 0;
    SceneObject* weapon = nullptr; // a child: the copy's own weapon
    SceneObject* home = nullptr;   // outside the template: stays shared
    void OnCreated() override { ++created; }
    void RemapReferences(const CloneMap& map) override {
        map.Remap(weapon);
        map.Remap(home);
    }
};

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
    EXPECT_EQ(f.scene.FindAll<Soldier>().size(), 1u);
}

TEST(Pool, ACopySpawnedUnderAnActiveParentWakesOnceAndInactiveOneWaitsForIt) {
    Fixture f;
    SceneObject* raft = f.scene.CreateObject("raft");
    SceneObject* hold = f.scene.CreateObject("hold");
    hold->SetActive(false);
    for (const bool withPosition : {false, true}) {
        SCOPED_TRACE(withPosition);
        SceneObject* aboard = withPosition
                                  ? f.engine.GetPool().Spawn(*f.templ, Vec3{1, 0, 0}, &raft->transform)
                                  : f.engine.GetPool().Spawn(*f.templ, &raft->transform);
        EXPECT_EQ(aboard->GetComponent<Soldier>()->created, 1);
        SceneObject* below = f.engine.GetPool().Spawn(*f.templ, &hold->transform);
        EXPECT_EQ(below->GetComponent<Soldier>()->created, 0);
        hold->SetActive(true);
        EXPECT_EQ(below->GetComponent<Soldier>()->created, 1);
        hold->SetActive(false);
    }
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
    const ObjectHandle before = copy->Handle();

    pool.Return(copy);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(f.scene.Resolve(before), nullptr); // targets holding it learn it is gone
    pool.Return(copy);                           // a second return does nothing
    EXPECT_EQ(pool.WaitingCopies(*f.templ), 1u);

    SceneObject* again = pool.Spawn(*f.templ);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(s->health, 3);
    EXPECT_EQ(s->created, 1);
    EXPECT_FALSE(anim->GetBool("Walk"));
    f.engine.Frame(kFrame);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(pool.WaitingCopies(*f.templ), 0u);
}

TEST(Pool, DelayedReturnSkipsACopyThatWentOutAgain) {
    Fixture f;
    Pool& pool = f.engine.GetPool();
    SceneObject* copy = pool.Spawn(*f.templ);
    pool.ReturnAfter(copy, 0.5f);
    pool.Return(copy);
    SceneObject* again = pool.Spawn(*f.templ);
    ASSERT_EQ(again, copy);
    for (int i = 0; i < 60; ++i)
        f.engine.Frame(kFrame);
    EXPECT_TRUE(pool.IsOut(again));

    pool.ReturnAfter(again, 0.5f);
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
} // namespace
} // namespace isle
