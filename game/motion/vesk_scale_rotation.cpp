// Scale and rotation routines.
#include <optional>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
namespace {
using vesk::FrameTime;
using vesk::Progress;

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

enum class Space { Local, World };

Routine TurnTo(RoutineTarget<Transform> target, Vec3 to, float time, Space space,
               std::optional<float> delay) {
    if (delay) co_await WaitSeconds(*delay);
    Transform* t = target.Get();
    if (!t) co_return;
    const Vec3 from = space == Space::Local ? t->LocalEulerAngles() : t->EulerAngles();
    Progress progress(time);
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

Routine ScaleFromToByTime(RoutineTarget<Transform> objectToScale, Vec3 fromScale, Vec3 targetScale,
                          float time) {
    Progress progress(time);
    do {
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
// and a snap back.
Routine RotateAroundY(RoutineTarget<Transform> transform, float speed, float time) {
    Transform* t = transform.Get();
    if (!t) co_return;
    const Vec3 start = t->LocalEulerAngles();
    float currentY = start.y;
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        currentY += speed * FrameTime() / time;
        t->SetLocalEulerAngles({start.x, currentY, start.z});
        co_await NextFrame();
        if (!(t = transform.Get())) co_return;
    }
    t->SetLocalEulerAngles({start.x, start.y + speed, start.z});
}

Routine RotateAroundZ(RoutineTarget<Transform> transform, float speed, float time) {
    Transform* t = transform.Get();
    if (!t) co_return;
    const Vec3 start = t->LocalEulerAngles();
    float currentZ = start.z;
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        currentZ += speed * FrameTime() / time;
        t->SetLocalEulerAngles({start.x, start.y, currentZ});
        co_await NextFrame();
        if (!(t = transform.Get())) co_return;
    }
    t->SetLocalEulerAngles({start.x, start.y, start.z + speed * time});
}

Routine RotateAroundObject(RoutineTarget<Transform> cameraTransform, RoutineTarget<Transform> centerTransform,
                           float time) {
    Progress progress(time);
    do {
        Transform* camera = cameraTransform.Get();
        Transform* center = centerTransform.Get();
        if (!camera || !center) co_return;
        progress.Advance();
        camera->RotateAround(center->Position(), Vec3{0, -1, 0}, -180 * FrameTime() / time);
        co_await NextFrame();
    } while (progress.value <= 1);
}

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
