// Scale and rotation routines.
#include <optional>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
namespace {
using vesk::FrameTime;
using vesk::Progress;

// Changes the local scale from its value after the delay to the target. There is no write after
// the loop, so the last step decides the final scale.
Routine ScaleTo(RoutineTarget<Transform> target, Vec3 to, float time, std::optional<float> delay) {
    if (delay) co_await WaitSeconds(*delay);
    Transform* t = target.Get();
    if (!t) co_return;
    const Vec3 from = t->LocalScale();
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        t->SetLocalScale(LerpLinear(from, to, progress.value));
        co_await NextFrame();
        if (!(t = target.Get())) co_return;
    }
}

// Selects local or world Euler angles, for the reading of the start as well as for the writes.
enum class Space { Local, World };

Routine TurnTo(RoutineTarget<Transform> target, Vec3 to, float time, Space space,
               std::optional<float> delay) {
    if (delay) co_await WaitSeconds(*delay);
    Transform* t = target.Get();
    if (!t) co_return;
    // The start angles are read just once. Each step is computed from them and the target, so the
    // result does not depend on how the engine reports the rotation in between.
    const Vec3 from = space == Space::Local ? t->LocalEulerAngles() : t->EulerAngles();
    Progress progress(time);
    // A value of exactly 1 still gets another step. With a time of 1 s and frames of 0.25 s the
    // writes use 0.25, 0.5, 0.75, 1 and 1.25.
    while (progress.value <= 1) {
        progress.Advance();
        const Vec3 angles = LerpAngle(from, to, progress.value);
        if (space == Space::Local)
            t->SetLocalEulerAngles(angles);
        else
            t->SetEulerAngles(angles);
        co_await NextFrame();
        if (!(t = target.Get())) co_return;
    }
}
} // namespace

Routine LocalScale(RoutineTarget<Transform> transform, Vec3 to, float time) {
    return ScaleTo(transform, to, time, std::nullopt);
}

Routine LocalScaleWithDelay(float delayTime, RoutineTarget<Transform> transform, Vec3 to, float time) {
    return ScaleTo(transform, to, time, delayTime);
}

// Takes its start from the caller and ignores the object's current scale. The first write is
// already one frame along, so fromScale itself is not set beforehand.
Routine ScaleFromToByTime(RoutineTarget<Transform> objectToScale, Vec3 fromScale, Vec3 targetScale,
                          float time) {
    Progress progress(time);
    do {
        // Fetching at the top of the pass covers both the first entry and the return from each
        // wait.
        Transform* t = objectToScale.Get();
        if (!t) co_return;
        progress.Advance();
        t->SetLocalScale(LerpLinear(fromScale, targetScale, progress.value));
        co_await NextFrame();
    } while (progress.value <= 1);
}

Routine RotateEuler(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time) {
    return TurnTo(objectToRotate, targetRotate, time, Space::World, std::nullopt);
}

Routine RotateEulerDelay(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time,
                         float delay) {
    return TurnTo(objectToRotate, targetRotate, time, Space::World, delay);
}

Routine RotateLocalEuler(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time) {
    return TurnTo(objectToRotate, targetRotate, time, Space::Local, std::nullopt);
}

Routine RotateLocalEulerDelay(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time,
                              float delay) {
    return TurnTo(objectToRotate, targetRotate, time, Space::Local, delay);
}

// The angle is counted here rather than read back each frame: Euler angles read from a
// rotation may come back as another triple and would throw the spin off. The turn is
// spread over the whole time, so a 0.5 s spin of 360 is one smooth turn, not half a turn
// and a snap back; the other two angles stay as they were.
namespace {
// Turns one local angle, where axis is the index into Vec3 (1 for y, 2 for z). The running angle
// serves only the frames in between; the resting angle is worked out from the start and finalTurn.
Routine SpinLocalAxis(RoutineTarget<Transform> transform, int axis, float degreesPerSecond, float finalTurn,
                      float time) {
    Transform* t = transform.Get();
    if (!t) co_return;
    const Vec3 start = t->LocalEulerAngles();
    Vec3 current = start;
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        // Uses the same frame time as Advance, so the angle and the progress stay in step even
        // when frame lengths vary.
        current[axis] += degreesPerSecond * FrameTime();
        t->SetLocalEulerAngles(current);
        co_await NextFrame();
        if (!(t = transform.Get())) co_return;
    }
    // Built from the start, so the overshoot of the last frame is dropped. A turn of 90 degrees in
    // 1 s with frames of 0.4 s passes through 36, 72 and 108, then settles at 90.
    Vec3 end = start;
    end[axis] += finalTurn;
    t->SetLocalEulerAngles(end);
}
} // namespace

// Here speed is the whole turn in degrees: 90 over 2 s runs at 45 degrees per second and ends 90
// from the start. The time is a divisor and must not be 0.
Routine RotateAroundY(RoutineTarget<Transform> transform, float speed, float time) {
    return SpinLocalAxis(transform, 1, speed / time, speed, time);
}

// Settles at speed x time: speed is the turn of one second.
Routine RotateAroundZ(RoutineTarget<Transform> transform, float speed, float time) {
    return SpinLocalAxis(transform, 2, speed / time, speed * time, time);
}

Routine RotateAroundObject(RoutineTarget<Transform> cameraTransform, RoutineTarget<Transform> centerTransform,
                           float time) {
    Progress progress(time);
    do {
        Transform* camera = cameraTransform.Get();
        Transform* center = centerTransform.Get();
        // Both objects are needed for a step, so the orbit ends as soon as one of them is gone.
        if (!camera || !center) co_return;
        progress.Advance();
        // Each frame adds its share of a half turn: with a time of 2 s, a frame of 0.1 s turns 9
        // degrees. The centre is read again each frame, so the orbit goes around wherever it is
        // now.
        camera->RotateAround(center->Position(), Vec3{0, -1, 0}, -180 * FrameTime() / time);
        co_await NextFrame();
    } while (progress.value <= 1);
}

// Has no end of its own: it turns the object toward the target every frame until one of them is
// gone or the routine is stopped. The time argument is not used.
Routine LookAtCamera(RoutineTarget<Transform> obj, RoutineTarget<Transform> target, float /*time*/) {
    for (;;) {
        Transform* t = obj.Get();
        Transform* goal = target.Get();
        if (!t || !goal) co_return;
        t->LookAt(goal->Position());
        co_await NextFrame();
    }
}
} // namespace isle::VeskLibrary
