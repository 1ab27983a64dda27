#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// The root of screen UI. Images, texts and buttons under it are laid out with the screen
// centre as origin, from their transform relative to this root, in reference units: the
// reference screen (720 x 1280 unless set) is scaled to the real one by the smaller of the
// two ratios, so a layout made for one phone keeps its proportions on every other one. A
// canvas that does not scale counts in pixels.
// Canvases draw in sortOrder (then creation order); within one, children draw after
// their parents and later siblings over earlier ones.
class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;
    bool scaleWithScreen = true;
    Vec2 referenceResolution{720, 1280};
};
} // namespace isle
