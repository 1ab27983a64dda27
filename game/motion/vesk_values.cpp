// Single-value routines: fills, animation speed, blend shapes, camera lenses.
#include <cmath>
#include <optional>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
namespace {
using vesk::Progress;

// Moves one float field toward `to` until it is within `tolerance`; writes no final value.
template <class T>
Routine Approach(RoutineTarget<T> target, float T::*field, float to, float time, float tolerance,
                 std::optional<float> delay) {
    if (delay) co_await WaitSeconds(*delay);
    T* t = target.Get();
    if (!t) co_return;
    // The member pointer lets this one routine serve fill amounts and camera lenses alike. The
    // start is whatever the field holds after the delay.
    const float from = t->*field;
    Progress progress(time);
    // The loop watches the field itself and not the progress. A fill of 0.9995 with a target of 1
    // and a tolerance of 0.001 is close enough already, so nothing is written, and a write by
    // other code can shorten or lengthen the run.
    while (std::fabs(t->*field - to) > tolerance) {
        progress.Advance();
        t->*field = LerpLinear(from, to, progress.value);
        co_await NextFrame();
        // Must come before the loop test, which reads the field through this pointer.
        if (!(t = target.Get())) co_return;
    }
}
} // namespace

Routine SmoothFillAmount(RoutineTarget<UIImage> img, float am, float time) {
    return Approach(img, &UIImage::fillAmount, am, time, 0.001f, std::nullopt);
}

Routine SmoothFillerAmount(RoutineTarget<UIImage> img, float from, float to, float time) {
    UIImage* image = img.Get();
    if (!image) co_return;
    // Shows the starting fill at once, in the same frame as the first step, whatever the image
    // held before.
    image->fillAmount = from;
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        image->fillAmount = LerpLinear(from, to, progress.value);
        co_await NextFrame();
        if (!(image = img.Get())) co_return;
    }
}

Routine SmoothFillerAmountWithDelay(RoutineTarget<UIImage> img, float from, float to, float time,
                                    float delayTime) {
    // The image keeps its old fill during the wait; from is not written ahead of time, and the
    // first write is already one step along.
    co_await WaitSeconds(delayTime);
    Progress progress(time);
    do {
        UIImage* image = img.Get();
        if (!image) co_return;
        progress.Advance();
        image->fillAmount = LerpLinear(from, to, progress.value);
        co_await NextFrame();
    } while (progress.value < 1);
}

Routine SmoothAnimatorSpeed(RoutineTarget<SceneObject> t, float to, float time) {
    SceneObject* o = t.Get();
    // A missing object and an object without an Animator end the routine in the same way, before
    // anything is changed.
    Animator* animator = o ? o->GetComponent<Animator>() : nullptr;
    if (!animator) co_return;
    const float from = animator->speed;
    Progress progress(time);
    while (t.Get() && progress.value <= 1) {
        progress.Advance();
        animator->speed = LerpLinear(from, to, progress.value);
        co_await NextFrame();
    }
}

Routine ChangeBlendshape(RoutineTarget<MeshRenderer> m, float from, float to, float time, float delay) {
    co_await WaitSeconds(delay);
    MeshRenderer* renderer = m.Get();
    // A mesh without blend shapes has nothing to bend.
    if (!renderer || renderer->blendShapeWeights.empty()) co_return;
    // Only the first blend shape is driven. It jumps to the starting weight when the delay is
    // over, not when the routine is started.
    renderer->blendShapeWeights[0] = from;
    Progress progress(time);
    while (progress.value <= 1) {
        progress.Advance();
        renderer->blendShapeWeights[0] = LerpLinear(from, to, progress.value);
        co_await NextFrame();
        // The weights are checked again along with the renderer, since the list could have been
        // emptied during the wait and index 0 must exist for the next write.
        if (!(renderer = m.Get()) || renderer->blendShapeWeights.empty()) co_return;
    }
}

// Starts from the lens's field of view at the end of the delay and stops once it is within 0.01 of
// the target.
Routine SmoothCameraFOWDelay(RoutineTarget<Camera> camera, float targetFow, float time, float delayTime) {
    return Approach(camera, &Camera::fieldOfView, targetFow, time, 0.01f, delayTime);
}

Routine SmoothCameraOrthoSize(RoutineTarget<Camera> camera, float to, float time) {
    return Approach(camera, &Camera::orthographicSize, to, time, 0.01f, std::nullopt);
}
} // namespace isle::VeskLibrary
