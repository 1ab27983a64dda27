/*
 * Starts at the player's position and then trails it in physics steps, aiming at a random point
 * near the player while a shake is on.
 */
#include "game/player/follow_player_point.h"

#include "platform/core/engine.h"

namespace isle {
void FollowPlayerPoint::OnFirstFrame() {
    if (_player) GetTransform().SetPosition(_player->Position());
}

void FollowPlayerPoint::OnPhysicsStep() {
    if (!_isFollow || !_player) return;
    Transform& t = GetTransform();
    Vec3 target = _player->Position();
    if (_isShake) target += GetEngine().CosmeticRand().InsideUnitSphere() * 0.3f;
    // From 10 units away the distance shrinks to 9, then 8.1. A shake offset of up to 0.3
    // therefore shifts the point by at most 0.03 per step.
    t.SetPosition(t.Position() + (target - t.Position()) * 0.1f);
    if (_isShake && _shakeTime > 0) {
        _shakeTime -= GetEngine().DeltaTime();
        if (_shakeTime <= 0) _isShake = false;
    }
}
} // namespace isle
