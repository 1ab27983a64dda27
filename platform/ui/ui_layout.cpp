/*
 * Maps UI objects to rectangles in screen pixels and finds what lies under a point. CollectUI
 * lists elements canvas by canvas with parents before children, HitTestUI reads that list
 * backwards so that what is drawn last answers first, and ButtonFor climbs from the hit to a
 * button. Positions and scale come from the topmost canvas above an object. The lists hold raw
 * pointers, so they must not outlive the objects and components they name.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
bool UIRect::Contains(Vec2 p) const {
    // Solve p - centre = u * axisX + v * axisY.
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    if (std::abs(det) < 1e-9f) return false; // scaled away to nothing
    const Vec2 d = p - centre;
    // Cramer's rule: with axes (50, 0) and (0, 20) and d = (25, -10), det is 1000, u is 0.5 and v
    // is -0.5, which is inside.
    const float u = (d.x * axisY.y - d.y * axisY.x) / det;
    const float v = (axisX.x * d.y - axisX.y * d.x) / det;
    return std::abs(u) <= 1 && std::abs(v) <= 1;
}

Canvas* CanvasOf(const SceneObject& object) {
    Canvas* found = nullptr;
    // The climb does not stop at the first canvas, so an outer one replaces a nested one.
    for (const Transform* t = &object.transform; t; t = t->Parent())
        if (auto* c = t->Object().GetComponent<Canvas>()) found = c;
    return found;
}

float PixelsPerUnit(const SceneObject& object, Vec2 screen) {
    const Canvas* canvas = CanvasOf(object);
    return canvas && canvas->scaleWithScreen ? ReferenceScale(canvas->referenceResolution, screen) : 1;
}

Vec2 ScreenToCanvas(const SceneObject& object, Vec2 pixel, Vec2 screen) {
    return (pixel - screen * 0.5f) / PixelsPerUnit(object, screen);
}

UIRect ScreenRect(const SceneObject& object, Vec2 size, Vec2 screen) {
    Mat4 m = object.transform.LocalToWorld();
    const Canvas* canvas = CanvasOf(object);
    // Removing the canvas's own transform keeps its place in the world from shifting its elements
    // on the screen.
    if (canvas) m = canvas->GetTransform().WorldToLocal() * m;
    const float scale = PixelsPerUnit(object, screen);
    UIRect r;
    r.centre = screen * 0.5f + Vec2(m[3]) * scale;
    // The matrix column carries the object's turn and scale. For an unscaled object of width 200
    // at 2 pixels per unit, the axis is 200 pixels long and the rectangle 400 wide.
    r.axisX = Vec2(m[0]) * (size.x * 0.5f * scale);
    r.axisY = Vec2(m[1]) * (size.y * 0.5f * scale);
    return r;
}

namespace {
void Walk(SceneObject& object, std::vector<UIElement>& out) {
    // An inactive object ends the walk for its whole subtree, whereas a disabled component below
    // is skipped alone.
    if (!object.ActiveInHierarchy()) return;
    UIElement e;
    e.object = &object;
    for (const auto& c : object.Components()) {
        if (!c->enabled) continue;
        if (auto* i = ComponentAs<UIImage>(c.get()))
            e.image = i;
        else if (auto* t = ComponentAs<UIText>(c.get()))
            e.text = t;
        else if (auto* b = ComponentAs<UIButton>(c.get()))
            e.button = b;
    }
    // The parent is added before its children, so they draw over it and are hit first.
    if (e.image || e.text || e.button) out.push_back(e);
    for (Transform* child : object.transform.Children())
        Walk(child->Object(), out);
}
} // namespace

std::vector<UIElement> CollectUI(const Scene& scene) {
    std::vector<UIElement> out;
    std::vector<Canvas*> roots;
    CollectUI(scene, out, roots);
    return out;
}

void CollectUI(const Scene& scene, std::vector<UIElement>& out, std::vector<Canvas*>& roots) {
    out.clear();
    roots.clear();
    // A nested canvas is left out because the walk from its outer canvas already reaches its
    // elements; as a root it would list them twice.
    for (Canvas* c : scene.All<Canvas>())
        if (c->enabled && c->Object().ActiveInHierarchy() && CanvasOf(c->Object()) == c) roots.push_back(c);
    // Stable by sort order: ties keep creation order.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortOrder < roots[j - 1]->sortOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    for (Canvas* c : roots)
        Walk(c->Object(), out);
}

UIButton* ButtonFor(const SceneObject& object) {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        // A disabled button is passed over and the climb goes on, but one that is merely not
        // interactable is returned, so callers must check that themselves.
        if (auto* b = t->Object().GetComponent<UIButton>(); b && b->enabled) return b;
        if (t->Object().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

const UIElement* HitTestUI(const std::vector<UIElement>& elements, Vec2 point, Vec2 screen) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // Where there is an image, its size is the target, not the button's, and with
        // raycastTarget off the element is passed over even if it has a button.
        if (it->image && it->image->raycastTarget) {
            if (ScreenRect(*it->object, it->image->size, screen).Contains(point)) return &*it;
        } else if (it->button && !it->image) {
            if (ScreenRect(*it->object, it->button->size, screen).Contains(point)) return &*it;
        }
    }
    return nullptr;
}
} // namespace isle
