// Position routines.
#include <optional>

#include "game/motion/interpolation.h"
#include "game/motion/math_parabola.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
namespace {
using vesk::Progress;

// Picks the getter and setter of a move together, so its start is read and its steps are written
// in the same space.
enum class Space { Local, World };
enum class Ease { Linear, Eased };

// The options of one MoveTo run. An empty delay skips the wait altogether, while a delay of 0
// still goes through WaitSeconds.
struct Move {
    Space space;
    Ease ease;
    std::optional<float> delay;
    bool endsOnTarget = false; // writes the target once more after the last step
};

Vec3 PositionIn(const Transform& t, Space space) {
    return space == Space::Local ? t.LocalPosition() : t.Position();
}

void SetPositionIn(Transform& t, Space space, Vec3 p) {
    if (space == Space::Local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

Vec3 Interpolate(Ease ease, Vec3 a, Vec3 b, float p) {
    return ease == Ease::Linear ? LerpLinear(a, b, p) : LerpEased(a, b, p);
}

// Steps from the position found after the delay to a fixed target, once per frame. The arguments
// are taken by value because the routine outlives the call that made it, and the wrappers below
// pass the Move as a temporary.
Routine MoveTo(RoutineTarget<Transform> target, Vec3 to, float time, Move move) {
    if (move.delay) co_await WaitSeconds(*move.delay);
    Transform* t = target.Get();
    if (!t) co_return;
    // Read after the wait, so a change of position during the delay moves the start as well.
    const Vec3 from = PositionIn(*t, move.space);
    Progress progress(time);
    while (progress.value < 1) {
        // Advancing before the write makes the first step already show movement. With a time of 1
        // s and frames of 0.4 s the steps use 0.4, 0.8 and 1.2, so the last value can lie past 1.
        progress.Advance();
        SetPositionIn(*t, move.space, Interpolate(move.ease, from, to, progress.value));
        co_await NextFrame();
        // The object may go away while the routine is suspended, so the pointer is fetched again
        // after each wait instead of being carried over a frame.
        if (!(t = target.Get())) co_return;
    }
    // Runs one frame after the last step and replaces whatever position that step, or other code
    // since then, left behind.
    if (move.endsOnTarget) SetPositionIn(*t, move.space, to);
}

// Keeps the start fixed but reads the goal's world position again on each step, so the path bends
// toward a goal that moves. If the goal goes away, the mover stays where the last step put it.
Routine FollowTo(RoutineTarget<Transform> mover, RoutineTarget<Transform> to, float time,
                 std::optional<float> delay) {
    if (delay) co_await WaitSeconds(*delay);
    Transform* t = mover.Get();
    if (!t) co_return;
    const Vec3 from = t->Position();
    Progress progress(time);
    while (progress.value < 1) {
        Transform* goal = to.Get();
        if (!goal) co_return;
        progress.Advance();
        t->SetPosition(LerpEased(from, goal->Position(), progress.value));
        co_await NextFrame();
        if (!(t = mover.Get())) co_return;
    }
}
} // namespace

// The unnamed fourth argument has no effect on the move. What sets this overload apart from the
// three-argument one is the final write of the target.
Routine LocalLinearMovement(RoutineTarget<Transform> objectToMove, Vec3 targetPos, float time,
                            float /*accuracy*/) {
    return MoveTo(objectToMove, targetPos, time, {Space::Local, Ease::Linear, std::nullopt, true});
}

Routine LocalLinearMovement(RoutineTarget<Transform> transform, Vec3 to, float time) {
    return MoveTo(transform, to, time, {Space::Local, Ease::Linear, std::nullopt});
}

Routine LocalLinearMovementWithDelay(RoutineTarget<Transform> transform, Vec3 to, float time,
                                     float delayTime) {
    return MoveTo(transform, to, time, {Space::Local, Ease::Linear, delayTime});
}

Routine LinearMovementWithDelay(RoutineTarget<Transform> objectToMove, Vec3 targetPos, float time,
                                float delayTime) {
    return MoveTo(objectToMove, targetPos, time, {Space::World, Ease::Linear, delayTime, true});
}

Routine SmoothMovement(RoutineTarget<Transform> transform, Vec3 to, float time) {
    return MoveTo(transform, to, time, {Space::World, Ease::Eased, std::nullopt});
}

Routine SmoothMovementUpdated(RoutineTarget<Transform> transform, RoutineTarget<Transform> to, float time) {
    return FollowTo(transform, to, time, std::nullopt);
}

Routine SmoothMovementUpdatedDelay(RoutineTarget<Transform> transform, RoutineTarget<Transform> to,
                                   float time, float delay) {
    return FollowTo(transform, to, time, delay);
}

Routine LocalSmoothMovement(RoutineTarget<Transform> transform, Vec3 to, float time) {
    return MoveTo(transform, to, time, {Space::Local, Ease::Eased, std::nullopt});
}

// The delay comes first here and the duration last. Both are floats, so swapped arguments would
// still compile.
Routine LocalSmoothMovementWithDelay(float delayTime, RoutineTarget<Transform> transform, Vec3 to,
                                     float time) {
    return MoveTo(transform, to, time, {Space::Local, Ease::Eased, delayTime});
}

Routine HideDetailWithDelay(RoutineTarget<SceneObject> objectToMove, float deltaY, float time,
                            float delayTime) {
    co_await WaitSeconds(delayTime);
    SceneObject* o = objectToMove.Get();
    if (!o) co_return;
    // Either component may be missing. Neither change is undone when the move ends, so the object
    // keeps a disabled collider and a kinematic body.
    if (auto* collider = o->GetComponent<Collider>()) collider->enabled = false;
    if (auto* body = o->GetComponent<RigidBody>()) body->isKinematic = true;
    const Vec3 from = o->transform.Position();
    // The offset is relative to the height after the delay: from y = 3 a deltaY of -5 ends at y =
    // -2, with x and z unchanged.
    const Vec3 to = from + Vec3{0, deltaY, 0};
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        o->transform.SetPosition(LerpLinear(from, to, progress.value));
        co_await NextFrame();
        if (!(o = objectToMove.Get())) co_return;
    }
    o->transform.SetPosition(to);
}

Routine ParabolaMovement(RoutineTarget<Transform> transform, Vec3 to, float height, float time) {
    Transform* t = transform.Get();
    if (!t) co_return;
    const Vec3 start = t->Position();
    Progress progress(time);
    while (progress.value < 1) {
        progress.Advance();
        t->SetLocalPosition(MathParabola::Parabola(start, to, height, progress.value));
        co_await NextFrame();
        if (!(t = transform.Get())) co_return;
    }
}
} // namespace isle::VeskLibrary
