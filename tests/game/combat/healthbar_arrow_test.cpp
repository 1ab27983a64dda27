/*
 * Tests two moving parts of a fight: the health bar's pop, hiding and level hold, and an arrow's
 * flight from launch to hit. Both scenes wrap an ArmyScene; BarScene hangs a bar on a bare object,
 * and ArrowScene sends one arrow at a single enemy. Where a peak or a last position matters the
 * tests step frame by frame, and elsewhere they let the motion run out before looking.
 */
#include "tests/game/combat/combat_fixture.h"

#include "game/combat/flying_arrow.h"

namespace isle::combat_test {
namespace {
struct BarScene {
    ArmyScene f;
    Healthbar* bar = nullptr;
    // Must match the size AddHealthbar gives a bar made with these arguments; the first test
    // compares the two.
    Vec3 rest{2, 0.16f, 0.05f};
    BarScene() {
        SceneObject* owner = f.engine.GetScene().CreateObject("Owner");
        bar = content::AddHealthbar(f.engine.GetScene(), &owner->transform, 2, 2, content::kOurBarFill);
    }
    Vec3 Scale() const { return bar->GetTransform().LocalScale(); }
};

void ExpectScale(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Healthbar, StartsHiddenAndPopsIntoViewOnItsFirstValue) {
    BarScene s;
    EXPECT_EQ(s.bar->DefaultScale(), s.rest) << "the size it was made with, read at creation";
    ExpectScale(s.Scale(), Vec3{0});
    s.bar->UpdateValue(0.5f);
    EXPECT_FLOAT_EQ(s.bar->Fraction(), 0.5f) << "the filler changes at once";
    float peak = 0;
    // Now() is the engine's clock, which already includes the frame run by ArmyScene, so the pop
    // has slightly under 0.21 s.
    while (s.f.Now() < 0.21) {
        s.f.engine.Frame(kFrame);
        peak = std::max(peak, s.Scale().x);
    }
    // The bar overshoots before it settles: 1.2 * 2 = 2.4 at the peak, then back to 2.
    EXPECT_NEAR(peak, 1.2f * s.rest.x, 0.02f);
    ExpectScale(s.Scale(), s.rest);
    EXPECT_FALSE(s.bar->IsShown()) << "an update does not keep it level";
}

TEST(Healthbar, AHideFollowedAtOnceByAnUpdateEndsHidden) {
    BarScene s;
    s.bar->ShowHealthbar();
    s.f.RunFor(0.5);
    ExpectScale(s.Scale(), s.rest);
    s.bar->HideHealthbar();
    // The update would pop the bar into view by itself. Coming right after a hide it must change
    // the fraction and leave the hiding to finish.
    s.bar->UpdateValue(1);
    s.f.RunFor(0.35);
    ExpectScale(s.Scale(), Vec3{0});
    EXPECT_FLOAT_EQ(s.bar->Fraction(), 1);
}

TEST(Healthbar, AShownBarStaysLevelWhateverItsOwnerDoes) {
    BarScene s;
    s.bar->ShowHealthbar();
    Transform* owner = s.bar->GetTransform().Parent();
    owner->SetEulerAngles({0, 130, 0});
    s.f.RunFor(0.05);
    EXPECT_NEAR(glm::length(s.bar->GetTransform().EulerAngles()), 0, 1e-3f);
    s.bar->HideHealthbar();
    s.f.RunFor(0.05);
    // The rotation relative to the owner is kept here. If it is unchanged after the owner turns,
    // the bar has turned along with it.
    const Quat held = s.bar->GetTransform().LocalRotation();
    owner->SetEulerAngles({0, 40, 0});
    s.f.RunFor(0.05);
    EXPECT_EQ(s.bar->GetTransform().LocalRotation(), held) << "a hidden bar turns with its owner";
}

struct ArrowScene {
    ArmyScene f;
    Soldier* target = nullptr;
    FlyingArrow* arrow = nullptr;
    explicit ArrowScene(Vec3 targetAt = {0, 0, 8}) {
        target = f.SpawnEnemy(targetAt, 3);
        f.engine.Frame(kFrame);
        arrow = f.engine.GetPool().Spawn(*f.arrow, Vec3{0, 2, 0})->GetComponent<FlyingArrow>();
        // One point of damage against a health of 3, so a single hit shows as 2.
        arrow->StartFlyToTarget(target, 1);
    }
};

TEST(FlyingArrow, FliesAnArcToTheTargetAndHitsOnArrival) {
    ArrowScene s;
    EXPECT_GE(s.arrow->ArcHeight(), 2.8f);
    EXPECT_LE(s.arrow->ArcHeight(), 3.2f);
    float peak = 0;
    // Stops shortly before the arrow arrives: still flying with the target at 3 here, landed with
    // the target at 2 only 0.05 s later.
    while (s.f.Now() < 0.59) {
        s.f.engine.Frame(kFrame);
        peak = std::max(peak, s.arrow->GetTransform().Position().y);
    }
    EXPECT_TRUE(s.arrow->IsFlying());
    EXPECT_EQ(s.target->Health, 3);
    EXPECT_GT(peak, 4.5f) << "over the straight line";
    s.f.RunFor(0.05);
    EXPECT_FALSE(s.arrow->IsFlying());
    EXPECT_EQ(s.target->Health, 2);
    EXPECT_FALSE(s.f.engine.GetPool().IsOut(&s.arrow->Object())) << "back in the pool";
}

TEST(FlyingArrow, FollowsATargetThatWalksAndSparesOneThatDiedInFlight) {
    ArrowScene walking;
    walking.f.RunFor(0.3);
    walking.target->GetTransform().SetPosition({6, 0, 8});
    Vec3 last{0};
    while (walking.arrow->IsFlying()) {
        // Keeps the position from before each frame, because on landing the arrow goes back to the
        // pool and its place no longer tells where it hit.
        last = walking.arrow->GetTransform().Position();
        walking.f.engine.Frame(kFrame);
    }
    EXPECT_NEAR(last.x, 6, 0.5f) << "the end point moved with the target";
    EXPECT_EQ(walking.target->Health, 2);

    ArrowScene dying;
    dying.f.RunFor(0.2);
    // Takes the whole health of 3 while the arrow is in the air. If the arrow's hit still counted,
    // the health would not stay at 0.
    dying.target->GetDamage(3, dying.target->GetTransform().Position(), false);
    dying.f.RunFor(0.5);
    EXPECT_FALSE(dying.arrow->IsFlying()) << "it still lands";
    EXPECT_EQ(dying.target->Health, 0) << "the hit on a body is ignored";
}
} // namespace
} // namespace isle::combat_test
