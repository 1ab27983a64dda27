/*
 * Sets a bar's width from a clamped fraction and animates that fraction frame by frame.
 */
#include "game/buildings/world_fill.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace isle {
void WorldFill::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (_bar) _bar->size.x = _fullWidth * _fillAmount;
}

Routine SmoothWorldFill(RoutineTarget<WorldFill> fill, float to, float time) {
    WorldFill* bar = fill.Get();
    if (!bar) co_return;
    const float from = bar->FillAmount();
    float progress = 0;
    while (progress < 1) {
        // A time of zero or less reaches the end in one step.
        progress = time > 0 ? std::min(1.0f, progress + Engine::Current().DeltaTime() / time) : 1.0f;
        bar->SetFillAmount(from + (to - from) * progress);
        co_await NextFrame();
        // The bar may vanish during the wait, so it is looked up again.
        if (!(bar = fill.Get())) co_return;
    }
}
} // namespace isle
