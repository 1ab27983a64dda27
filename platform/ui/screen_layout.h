#pragma once
#include "platform/core/math.h"

namespace isle {
class Canvas;
class UIAnchor;

// The parts of the screen, in pixels, hidden by a notch, rounded corners or system bars.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// On a screen twice as tall as wide or more (today's phones), the bands their status bar
// and home bar take (47 and 34 of 844 points); none on a squarer screen. A native window
// of a phone's size then keeps its switches out of the status bar as the browser does.
ScreenInsets PhoneBands(Vec2 screen);

// How a canvas maps onto a screen: pixels per reference unit, the whole screen and the
// safe area in canvas units around the screen centre.
struct CanvasFrame {
    float scale = 1;
    Vec2 size{0, 0};
    Vec2 safeMin{0, 0}, safeMax{0, 0};
};

// Pixels per reference unit: the smaller of the width and height ratios.
float ReferenceScale(Vec2 reference, Vec2 screen);
CanvasFrame FrameOf(const Canvas& canvas, Vec2 screen, ScreenInsets safe);
// Where an anchor puts its object, in canvas units from the screen centre.
Vec2 AnchoredPoint(const CanvasFrame& frame, const UIAnchor& anchor);
} // namespace isle
