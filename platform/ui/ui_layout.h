#pragma once
#include <vector>

#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
class Canvas;
class UIImage;
class UIText;
class UIButton;

// A rectangle on the screen in pixels from the bottom-left, y up. It may be turned and
// scaled with its object: axisX and axisY run from the centre to the middle of its right
// and top edges.
struct UIRect {
    Vec2 centre{0, 0};
    Vec2 axisX{0, 0};
    Vec2 axisY{0, 0};
    // u and v from -1 (left, bottom) to 1 (right, top).
    Vec2 At(float u, float v) const { return centre + axisX * u + axisY * v; }
    bool Contains(Vec2 point) const;
};

// The canvas an object is laid out on (the topmost one above it), or null.
Canvas* CanvasOf(const SceneObject& object);

// Screen pixels per unit of the canvas the object is on (1 off any canvas).
float PixelsPerUnit(const SceneObject& object, Vec2 screen);
// A screen pixel (from the bottom-left) in the units of the object's canvas, from its centre.
Vec2 ScreenToCanvas(const SceneObject& object, Vec2 pixel, Vec2 screen);
// The rectangle, in screen pixels, of a size (canvas units) centred on the object.
UIRect ScreenRect(const SceneObject& object, Vec2 size, Vec2 screen);

struct UIElement {
    SceneObject* object = nullptr;
    UIImage* image = nullptr;
    UIText* text = nullptr;
    UIButton* button = nullptr;
};

// Every active UI element under an active canvas, in drawing order (later ones on top).
std::vector<UIElement> CollectUI(const Scene& scene);
// The same into kept lists (cleared first), for callers that collect every frame.
void CollectUI(const Scene& scene, std::vector<UIElement>& out, std::vector<Canvas*>& roots);

// The topmost element under a point that takes taps (an image marked as a tap target, or
// a button), or null.
const UIElement* HitTestUI(const std::vector<UIElement>& elements, Vec2 point, Vec2 screen);
// The button that a tap on an element goes to: on the element itself or its nearest parent.
UIButton* ButtonFor(const SceneObject& object);
} // namespace isle
