/*
 * Finds the play camera's noise component on the first frame, so a shake asked for before that
 * passes a null noise to its routine. Views change by playing the animator state of the same name.
 */
#include "game/player/camera_control.h"

#include "game/motion/vesk_library.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"

namespace isle {
void CameraControl::OnFirstFrame() {
    if (_playCamera) _cameraNoise = _playCamera->GetComponent<CameraNoise>();
}

void CameraControl::SetCameraState(CameraStates value) {
    _state = value;
    if (_cameraSwitchAnimator) _cameraSwitchAnimator->Play(value == CameraStates::Play ? "Play" : "Fight");
}

void CameraControl::CameraShake(float intensity, float time) {
    if (_shakeCoroutine) StopRoutine(_shakeCoroutine);
    _shakeCoroutine = StartRoutine(VeskLibrary::SmoothCameraShake(_cameraNoise, intensity, time));
}
} // namespace isle
