#pragma once
#include "platform/core/component.h"
#include "platform/core/component_instance.h"
#include "platform/core/routine.h"

namespace isle {
class Animator;
class CameraNoise;
class SceneObject;

// Switches the camera between the building view and the fight view, and shakes it.
class CameraControl : public ComponentOf<CameraControl>, public InstanceOf<CameraControl> {
public:
    enum class CameraStates { Play = 0, Fight = 1 };
    CameraControl() = default;
    CameraControl(const CameraControl&) = default;

    // Set in the scene: the virtual camera of play (its noise shakes it) and the animator
    // with one state per view, "Play" and "Fight", that moves between them.
    SceneObject* _playCamera = nullptr;
    Animator* _cameraSwitchAnimator = nullptr;

    void OnCreated() override { TakeInstance(this); }
    void OnFirstFrame() override;

    CameraStates CameraState() const { return _state; }
    void SetCameraState(CameraStates value);
    // A new shake cuts the running one short and starts again from 0.
    void CameraShake(float intensity, float time);

private:
    CameraStates _state = CameraStates::Play;
    RoutineHandle _shakeCoroutine;
    CameraNoise* _cameraNoise = nullptr;
};
} // namespace isle
