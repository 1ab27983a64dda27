/*
 * Turns the animator's state and time into angles for the separate body parts. Each frame begins
 * from zero offsets, fills in those the state needs and then writes every part that is set, so a
 * state's pose does not linger after it ends.
 */
#include "game/player/character_pose.h"

#include <algorithm>
#include <cmath>

#include "game/motion/interpolation.h"
#include "platform/animation/animator.h"
#include "platform/core/transform.h"

namespace isle {
namespace {
constexpr float kTau = 6.2831853f;

void Pitch(Transform* part, float degrees) {
    if (part) part->SetLocalEulerAngles({degrees, 0, 0});
}

// The tool arm over one hit: raised behind the head, brought down hard in the first
// strike window (0.25 s to 0.6 s of the 1.2 s state), then back to the side.
float SwingAngle(float phase) {
    // The three pieces meet at -150 and 20 degrees. Halfway through the strike, at phase 0.325,
    // the arm is at -65.
    if (phase < 0.2f) return LerpEased(0.0f, -150.0f, phase / 0.2f);
    if (phase < 0.45f) return LerpLinear(-150.0f, 20.0f, (phase - 0.2f) / 0.25f);
    return LerpEased(20.0f, 0.0f, (phase - 0.45f) / 0.55f);
}
} // namespace

void CharacterPose::OnFirstFrame() {
    if (body) _bodyRest = body->LocalPosition();
}

void CharacterPose::OnFrame() {
    if (!animator) return;
    const std::string& state = animator->CurrentState();
    const float t = animator->NormalizedTime();
    // Repeating motions use the fraction, so 2.25 gives 0.25. The deaths use t itself, so the fall
    // does not start over with each loop.
    const float phase = t - std::floor(t);
    // A hit with weight on layer 1 also moves the legs, so the character can strike while walking.
    const bool walking = state == "Walk" || (state == "Hit" && animator->GetLayerWeight(1) > 0);

    float legs = 0, arms = 0, tool = 0, bob = 0;
    Vec3 tip{0, 0, 0};
    if (walking) {
        legs = 35 * std::sin(kTau * phase);
        // The left arm swings against the left leg: at phase 0.25 the leg is at 35 degrees and the
        // arm at -28.
        arms = -legs * 0.8f;
        bob = 0.05f * std::abs(std::sin(kTau * phase));
    }
    if (state == "Hit") {
        tool = SwingAngle(phase);
    } else if (state == "Walk") {
        tool = arms;
    } else if (state == "Idle") {
        bob = 0.02f * std::sin(kTau * phase);
    } else if (state == "Death1") {
        tip = {LerpEased(0.0f, -90.0f, t), 0, 0};
    } else if (state == "Death2") {
        tip = {0, 0, LerpEased(0.0f, 90.0f, t)};
    }
    Pitch(leftLeg, legs);
    Pitch(rightLeg, -legs);
    Pitch(leftArm, arms);
    Pitch(toolArm, tool);
    if (body) {
        // The bob is added to the stored rest position, so it does not build up from frame to
        // frame.
        body->SetLocalPosition(_bodyRest + Vec3{0, bob, 0});
        body->SetLocalEulerAngles(tip);
    }
}
} // namespace isle
