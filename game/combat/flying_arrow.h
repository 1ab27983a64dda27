#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace isle {
class Soldier;

// A shot arrow (from an archer or a tower): flies an arc to where its target is now, so it
// follows a target that walks, and deals its damage on arrival. The hit of a target that
// died meanwhile is ignored by the target. One pooled copy serves many flights.
class FlyingArrow : public ComponentOf<FlyingArrow> {
public:
    FlyingArrow() = default;
    FlyingArrow(const FlyingArrow&) = default;

    void StartFlyToTarget(Soldier* targetEnemy, float damage);
    void OnFrame() override;

    bool IsFlying() const { return _isFlying; }
    float ArcHeight() const { return _arcHeight; }

private:
    Ref<Soldier> _targerEnemy;
    Ref<Transform> _targetPoint;
    Vec3 _startPos{0, 0, 0};
    Vec3 _startRotation{0, 0, 0};
    float _damage = 1;
    float _flyHeight = 3;
    float _flyingTime = 0.6f;
    float _flyingTimer = 0;
    bool _isFlying = false;
    float _arcHeight = 3;
    // Where the target was last seen, so a body that went back to the pool mid-flight
    // still gets an arrow that lands where it stood.
    Vec3 _lastTargetPos{0, 0, 0};
};
} // namespace isle
