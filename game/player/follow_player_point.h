#pragma once
#include "platform/core/component.h"

namespace isle {
class Transform;

// A point the camera tracks: it closes 10 % of its distance to the player every physics
// step, wobbling around the player while a shake lasts.
class FollowPlayerPoint : public ComponentOf<FollowPlayerPoint> {
public:
    // The player's transform; set by the scene (taken from the player on the first frame).
    Transform* _player = nullptr;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void Shake(float time) {
        _shakeTime = time;
        _isShake = true;
    }
    void DisableFollow() { _isFollow = false; }

private:
    float _shakeTime = 0;
    bool _isFollow = true;
    bool _isShake = false;
};
} // namespace isle
