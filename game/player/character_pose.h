#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class Transform;

// Poses the character's part meshes from its animator: a walk cycle of legs and arms, the
// tool arm's swing in the hit state, a fall backwards or sideways for the two deaths, and
// a slow breath when idle. The parts' rest poses are taken on the first frame.
class CharacterPose : public ComponentOf<CharacterPose> {
public:
    Animator* animator = nullptr;
    Transform* body = nullptr; // everything above the feet; the deaths tip it over
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* leftArm = nullptr;
    Transform* toolArm = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Vec3 _bodyRest{0, 0, 0};
};
} // namespace isle
