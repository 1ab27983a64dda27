#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Pins its object to a point of the screen: `anchor` runs from (-1, -1) at the bottom-left
// to (1, 1) at the top-right, taken inside the safe area (clear of notches and rounded
// corners) unless `ignoreSafeArea`; `offset` moves it from there in the canvas's
// reference units. `stretch` makes the object's image (and button) cover the whole screen,
// safe area or not: curtains and panel backgrounds. The UI system looks at anchors every
// frame and lays out again those whose screen, frames or place changed, so a resized
// window or a turned phone is followed at once.
// Anchor a holder and move its children: game code that slides a panel keeps its own
// positions in reference units relative to the holder.
class UIAnchor : public ComponentOf<UIAnchor> {
public:
    Vec2 anchor{0, 0};
    Vec2 offset{0, 0};
    bool stretch = false;
    bool ignoreSafeArea = false;

    void OnCreated() override;
};
} // namespace isle
