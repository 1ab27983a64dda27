#pragma once
#include "game/motion/routine_target.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace isle {
class SpriteRenderer;

// A bar standing in the world that fills from the left: its sprite's width follows
// fillAmount (0..1). The sprite's pivot sits on its left edge.
class WorldFill : public ComponentOf<WorldFill> {
public:
    // Set in the scene.
    SpriteRenderer* _bar = nullptr;
    float _fullWidth = 1;

    void RemapReferences(const CloneMap& map) override { map.Remap(_bar); }
    void SetFillAmount(float amount);
    float FillAmount() const { return _fillAmount; }

private:
    float _fillAmount = 1;
};

// Moves the fill linearly from where it is to `to` over `time` seconds.
Routine SmoothWorldFill(RoutineTarget<WorldFill> fill, float to, float time);
} // namespace isle
