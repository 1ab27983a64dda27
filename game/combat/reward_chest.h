#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class Collider;
class ParticleEffect;
class Transform;

// The chest a won wave leaves on the island. It opens its lid when the wave is won; the
// player walks into it to collect it once, and the win panel shows the prizes.
class RewardChest : public ComponentOf<RewardChest> {
public:
    RewardChest() = default;
    RewardChest(const RewardChest&) = default;

    // Set in the scene.
    Animator* _chestAnimator = nullptr;
    Transform* _chestDoor = nullptr;
    // The open lid's local Euler angles.
    Vec3 _targetDoorAngle{0, 0, 0};
    ParticleEffect* _openChestFx = nullptr;

    void OnTriggerEntered(Collider& other) override;

    void OpenChest();
    // Closed, whole and not taken again: each call of a wave brings its chest so, whatever
    // an earlier call left (a wave of the tide brings the fourth wave's back).
    void ReadyAgain();

    bool IsOpened() const { return _chestIsOpened; }
    bool IsTaken() const { return _chestIsTaken; }

private:
    bool _chestIsOpened = false;
    bool _chestIsTaken = false;
    Vec3 _closedDoorAngle{0, 0, 0};
    Vec3 _restScale{1, 1, 1};
    Vec3 _restPosition{0, 0, 0};
    bool _restKept = false;
};
} // namespace isle
