/*
 * Maps a canvas onto the screen and turns anchors into canvas positions. FrameOf takes its scale
 * from ReferenceScale and converts pixel insets into a safe area around the centre, which
 * AnchoredPoint then interpolates across.
 */
#include "platform/ui/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_anchor.h"

namespace isle {
float ReferenceScale(Vec2 reference, Vec2 screen) {
    // The fallback of 1 keeps FrameOf from dividing by zero.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // A 1080 x 2340 screen against 720 x 1280 gives min(1.5, 1.83) = 1.5, so the canvas is 720 x
    // 1560 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

CanvasFrame FrameOf(const Canvas& canvas, Vec2 screen, ScreenInsets safe) {
    CanvasFrame f;
    f.scale = canvas.scaleWithScreen ? ReferenceScale(canvas.referenceResolution, screen) : 1;
    f.size = screen / f.scale;
    const Vec2 half = f.size * 0.5f;
    // Insets larger than the screen would turn the safe area inside out.
    const float left = std::clamp(safe.left, 0.0f, screen.x), right = std::clamp(safe.right, 0.0f, screen.x);
    const float bottom = std::clamp(safe.bottom, 0.0f, screen.y), top = std::clamp(safe.top, 0.0f, screen.y);
    f.safeMin = Vec2{left, bottom} / f.scale - half;
    f.safeMax = half - Vec2{right, top} / f.scale;
    // Opposite insets can still overlap after clamping; the area then collapses to zero size.
    f.safeMax = glm::max(f.safeMax, f.safeMin);
    return f;
}

ScreenInsets PhoneBands(Vec2 screen) {
    if (screen.x <= 0 || screen.y < 2 * screen.x) return {};
    return {.top = std::round(screen.y * 47 / 844), .bottom = std::round(screen.y * 34 / 844)};
}

Vec2 AnchoredPoint(const CanvasFrame& frame, const UIAnchor& anchor) {
    const Vec2 lo = anchor.ignoreSafeArea ? -frame.size * 0.5f : frame.safeMin;
    const Vec2 hi = anchor.ignoreSafeArea ? frame.size * 0.5f : frame.safeMax;
    const Vec2 t = (glm::clamp(anchor.anchor, Vec2{-1}, Vec2{1}) + Vec2{1}) * 0.5f;
    return lo + (hi - lo) * t + anchor.offset;
}
} // namespace isle
