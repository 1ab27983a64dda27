// Colour and alpha routines.
#include <cmath>
#include <optional>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
namespace {
using vesk::Progress;

// What keeps a fade going, tested at the start of every step.
enum class RunsWhile {
    // With progress steps of 0.25 this ends after the write at 1.
    ProgressBelowOne,
    // Takes one more step when progress lands exactly on 1 (steps of 0.25 go on to 1.25), which
    // writes the target again.
    ProgressUpToOne,
    AlphaAboveZero,
    AlphaBelowOne,
    AlphaAwayFromTarget, // more than 0.01 from the target alpha
};

// The alpha rules look at the element's live alpha and ignore progress, so a fade whose element
// already meets the goal ends without a write.
bool Runs(RunsWhile rule, float progress, float alpha, float target) {
    switch (rule) {
    case RunsWhile::ProgressBelowOne:
        return progress < 1;
    case RunsWhile::ProgressUpToOne:
        return progress <= 1;
    case RunsWhile::AlphaAboveZero:
        return alpha > 0;
    case RunsWhile::AlphaBelowOne:
        return alpha < 1;
    case RunsWhile::AlphaAwayFromTarget:
        return std::fabs(alpha - target) > 0.01f;
    }
    return false;
}

// Any element with a colour: images, texts, sprites, 3D texts.
template <class T>
Routine FadeAlpha(RoutineTarget<T> element, float to, float time, std::optional<float> delay,
                  RunsWhile rule) {
    // No delay means no wait at all: the first write then happens in the step that starts the
    // routine.
    if (delay) co_await WaitSeconds(*delay);
    T* e = element.Get();
    if (!e) co_return;
    const float from = e->color.a;
    Progress progress(time);
    while (Runs(rule, progress.value, e->color.a, to)) {
        progress.Advance();
        // LerpLinear returns exactly `to` once progress reaches 1, so the rules that wait for
        // alpha 0 or 1 can rely on plain comparisons.
        e->color.a = LerpLinear(from, to, progress.value);
        co_await NextFrame();
        // The element may be gone after the pause, so the pointer is fetched anew before the loop
        // test reads its alpha.
        if (!(e = element.Get())) co_return;
    }
}

Routine MaterialColor(RoutineTarget<SceneObject> obj, Color to, float time) {
    SceneObject* o = obj.Get();
    if (!o) co_return;
    auto* renderer = o->GetComponent<MeshRenderer>();
    if (!renderer) co_return;
    // Copied, since the loop overwrites the material's colour; blending from the changing value
    // would not give an even change.
    const Color from = renderer->MainMaterial().color;
    Progress progress(time);
    while (progress.value <= 1) {
        progress.Advance();
        Material& material = renderer->MainMaterial();
        material.color = LerpLinear(from, to, progress.value);
        material.emission = material.color;
        co_await NextFrame();
        // The renderer pointer is kept from the first step, so the object has to be checked after
        // each pause before that pointer is used again.
        if (!obj.Get()) co_return;
    }
}
} // namespace

Routine ImageAlpha(RoutineTarget<UIImage> s, float target, float time) {
    // Not a coroutine itself: it hands back the routine that FadeAlpha makes.
    return FadeAlpha(s, target, time, std::nullopt, RunsWhile::ProgressBelowOne);
}

Routine ImageAlphaToZeroDelay(RoutineTarget<UIImage> s, float time, float delay) {
    return FadeAlpha(s, 0.0f, time, delay, RunsWhile::AlphaAboveZero);
}

Routine ImageAlphaToAlphaWithDelay(RoutineTarget<UIImage> s, float /*from*/, float to, float time,
                                   float delay) {
    // With a target of 1, an image at 0.995 is left there: the gap of 0.005 is within the
    // tolerance.
    return FadeAlpha(s, to, time, delay, RunsWhile::AlphaAwayFromTarget);
}

Routine SpriteAlpha(RoutineTarget<SpriteRenderer> s, float dest, float time) {
    return FadeAlpha(s, dest, time, std::nullopt, RunsWhile::ProgressUpToOne);
}

Routine TextAlphaToZeroDelay(RoutineTarget<UIText> s, float time, float delay) {
    return FadeAlpha(s, 0.0f, time, delay, RunsWhile::AlphaAboveZero);
}

Routine TextAlphaToOne(RoutineTarget<UIText> s, float time) {
    return FadeAlpha(s, 1.0f, time, std::nullopt, RunsWhile::AlphaBelowOne);
}

Routine TextMeshAlphaToZero(RoutineTarget<Text3D> s, float time) {
    return FadeAlpha(s, 0.0f, time, std::nullopt, RunsWhile::AlphaAboveZero);
}

// Starts from the given colour, not the image's own: the image keeps its look through the delay,
// then jumps close to `from` and blends on.
Routine ColorToColor(RoutineTarget<UIImage> s, Color from, Color to, float time, float delay) {
    co_await WaitSeconds(delay);
    Progress progress(time);
    while (progress.value <= 1) {
        UIImage* image = s.Get();
        if (!image) co_return;
        progress.Advance();
        image->color = LerpLinear(from, to, progress.value);
        co_await NextFrame();
    }
}

// Our mesh renderer is also the skinned one (it carries the blend shapes), and each
// renderer owns its materials, so the two routines share one body.
Routine ChangeMaterialColor(RoutineTarget<SceneObject> obj, Color to, float time) {
    return MaterialColor(obj, to, time);
}

Routine ChangeMaterialMeshColor(RoutineTarget<SceneObject> obj, Color to, float time) {
    return MaterialColor(obj, to, time);
}
} // namespace isle::VeskLibrary
