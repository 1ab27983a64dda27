/*
 * Flies a pooled arrow along an arc over _flyingTime seconds, then deals its damage and returns it
 * to the pool. StartFlyToTarget resets the flight and must follow the placing of the arrow, whose
 * position it keeps as the start; OnFrame does the rest and idles between flights.
 */
#include "game/combat/flying_arrow.h"

#include "game/combat/soldier.h"
#include "game/motion/math_parabola.h"
#include "game/player/sound_manager.h"
#include "platform/core/engine.h"

namespace isle {
void FlyingArrow::StartFlyToTarget(Soldier* targetEnemy, float damage) {
    _targerEnemy = targetEnemy;
    _isFlying = true;
    _flyingTimer = 0;
    _targetPoint = targetEnemy ? &targetEnemy->GetTransform() : nullptr;
    _damage = damage;
    Transform& t = GetTransform();
    _startPos = t.Position();
    _arcHeight = _flyHeight + GetEngine().Rand().Range(-0.2f, 0.2f);
    _lastTargetPos = targetEnemy ? targetEnemy->GetTransform().Position() : _startPos;
    // A target at the very start point gives no direction to look in.
    if (_lastTargetPos != _startPos) t.LookAt(_lastTargetPos);
    _startRotation = t.EulerAngles();
}

void FlyingArrow::OnFrame() {
    if (!_isFlying) return;
    _flyingTimer += GetEngine().DeltaTime();
    const float t = _flyingTimer / _flyingTime;
    if (Transform* target = _targetPoint.Get()) _lastTargetPos = target->Position();
    const Vec3 end = _lastTargetPos + Vec3{0, 1.5f, 0};
    Transform& self = GetTransform();
    self.SetPosition(MathParabola::Parabola(_startPos, end, _arcHeight, t));
    // Over 0.6 s the pitch offset runs from -4.5 to 4.5 degrees, crossing zero halfway.
    self.SetEulerAngles(
        {_startRotation.x + (_flyingTimer - 0.5f * _flyingTime) * 15, _startRotation.y, _startRotation.z});
    if (_flyingTimer <= _flyingTime) return;
    _isFlying = false;
    if (Soldier* enemy = _targerEnemy.Get()) enemy->GetDamage(_damage, self.Position(), false);
    GetEngine().GetPool().Return(&Object());
    if (SoundManager::Instance) SoundManager::Instance->BowHit();
}
} // namespace isle
