/*
 * Reads the animator's state and normalized time each frame and turns them into joint angles, a
 * vertical bob and a body tilt, which are then written to the part transforms. OnFirstFrame has to
 * capture the body's rest position before OnFrame moves it, because each pose is built from that
 * rest and not from the last frame's result. Parts left null are skipped, and without an animator
 * nothing is posed.
 */
#include "game/combat/soldier_pose.h"

#include <cmath>

#include "game/motion/interpolation.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace isle {
namespace {
constexpr float kTau = 6.2831853f;

void Pitch(Transform* part, float degrees) {
    if (part) part->SetLocalEulerAngles({degrees, 0, 0});
}

// One strike of 1.15 s: the sword goes up, comes down hard when the blow lands (0.65 s
// in), and settles.
float SwordSwing(float phase) {
    // Neighbouring pieces share their end angles, -150 and then 25 degrees, so the arm does not
    // jump between them; the downstroke ends at 0.57 of 1.15 s, about 0.65 s in.
    if (phase < 0.35f) return LerpEased(0.0f, -150.0f, phase / 0.35f);
    if (phase < 0.57f) return LerpLinear(-150.0f, 25.0f, (phase - 0.35f) / 0.22f);
    return LerpEased(25.0f, 0.0f, (phase - 0.57f) / 0.43f);
}

// One shot of 1.6 s: the drawing hand pulls back until the arrow leaves (1.1 s in), then
// snaps forward.
float DrawHand(float phase) {
    if (phase < 0.69f) return LerpEased(-60.0f, -100.0f, phase / 0.69f);
    return LerpEased(-100.0f, -60.0f, (phase - 0.69f) / 0.31f);
}
} // namespace

void SoldierPose::RemapReferences(const CloneMap& map) {
    map.Remap(animator);
    map.Remap(body);
    map.Remap(leftLeg);
    map.Remap(rightLeg);
    map.Remap(shieldArm);
    map.Remap(weaponArm);
}

void SoldierPose::OnFirstFrame() {
    if (body) _bodyRest = body->LocalPosition();
}

void SoldierPose::OnFrame() {
    if (!animator) return;
    const bool watched = GetEngine().Watched();
    if (!watched && !handIsRead) return;
    if (!_ids.known) {
        _ids = {true,
                animator->StateId("Walk"),
                animator->StateId("Attack"),
                animator->StateId("AttackArcher"),
                animator->StateId("Death1"),
                animator->StateId("Death2"),
                animator->ParameterId("DamageImpact")};
    }
    const int state = animator->CurrentStateId();
    const float t = animator->NormalizedTime();
    // Only the fraction is kept, so 2.25 gives 0.25 and the looping poses repeat; the deaths read
    // t itself, as a wrapped phase would start the fall over.
    const float phase = t - std::floor(t);
    float legs = 0, shield = 0, weapon = 0, bob = 0;
    Vec3 tip{0, 0, 0};
    if (state < 0) {
        bob = 0.02f * std::sin(kTau * phase);
    } else if (state == _ids.walk) {
        legs = 35 * std::sin(kTau * phase);
        shield = weapon = -legs * 0.7f;
        // The absolute value gives two rises per cycle, one for each step of the legs.
        bob = 0.05f * std::abs(std::sin(kTau * phase));
    } else if (state == _ids.attack) {
        shield = -30;
        weapon = SwordSwing(phase);
    } else if (state == _ids.attackArcher) {
        shield = -90;
        weapon = DrawHand(phase);
    } else if (state == _ids.death1) {
        tip = {LerpEased(0.0f, -90.0f, t), 0, 0};
    } else if (state == _ids.death2) {
        tip = {0, 0, LerpEased(0.0f, 90.0f, t)};
    } else {
        bob = 0.02f * std::sin(kTau * phase);
    }
    // The flinch gives way to a death's tilt, which it would otherwise overwrite on the x axis.
    if (animator->GetBool(_ids.damageImpact) && tip.x == 0 && tip.z == 0) tip.x = -12;
    if (watched) {
        Pitch(leftLeg, legs);
        Pitch(rightLeg, -legs);
        Pitch(shieldArm, shield);
    }
    Pitch(weaponArm, weapon);
    if (body) {
        body->SetLocalPosition(_bodyRest + Vec3{0, bob, 0});
        body->SetLocalEulerAngles(tip);
    }
}
} // namespace isle
