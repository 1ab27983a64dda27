#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class Transform;

// Poses a soldier's part meshes from its animator, so a fight reads at a glance: a walk
// cycle, the sword arm's swing that lands when the blow does, the bow raised and drawn
// until the arrow leaves, a flinch on a hit, and a fall for the two deaths.
class SoldierPose : public ComponentOf<SoldierPose> {
public:
    SoldierPose() = default;
    SoldierPose(const SoldierPose&) = default;

    Animator* animator = nullptr;
    Transform* body = nullptr; // everything above the feet; the deaths tip it over
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* shieldArm = nullptr; // the shield or the bow
    Transform* weaponArm = nullptr; // the sword or the drawing hand
    // An archer's arrow leaves from the drawing hand, so the hand (and the body it hangs
    // from) is posed even in frames no one watches; everything else waits to be seen.
    bool handIsRead = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Vec3 _bodyRest{0, 0, 0};
    // The animator's states and the flinch parameter as ids, looked up on the first pose.
    struct Ids {
        bool known = false;
        int walk = -1, attack = -1, attackArcher = -1, death1 = -1, death2 = -1, damageImpact = -1;
    } _ids;
};
} // namespace isle
