/*
 * Places the camera each frame between a stored start and the view of the animator's state, using
 * the state's normalized time. Other states leave the camera where it is.
 */
#include "game/player/camera_views.h"

#include "game/motion/interpolation.h"
#include "platform/animation/animator.h"
#include "platform/core/transform.h"

namespace isle {
void CameraViews::OnFirstFrame() {
    if (!cameraTransform) return;
    cameraTransform->SetLocalPosition(play.localPosition);
    cameraTransform->SetLocalEulerAngles(play.localEuler);
    // Makes an animator that begins in "Play" count as unchanged on the first update.
    _shownState = "Play";
    _from = play;
}

void CameraViews::OnFrame() {
    if (!animator || !cameraTransform) return;
    const std::string& state = animator->CurrentState();
    if (state != "Play" && state != "Fight") return;
    if (state != _shownState) {
        _shownState = state;
        // Starting from the present pose keeps the camera from jumping when a switch comes halfway
        // through another.
        _from = {cameraTransform->LocalPosition(), cameraTransform->LocalEulerAngles()};
    }
    const View& to = state == "Play" ? play : fight;
    const float t = animator->NormalizedTime();
    cameraTransform->SetLocalPosition(LerpEased(_from.localPosition, to.localPosition, t));
    cameraTransform->SetLocalEulerAngles(
        LerpAngle(_from.localEuler, to.localEuler, LerpEased(0.0f, 1.0f, t)));
}
} // namespace isle
