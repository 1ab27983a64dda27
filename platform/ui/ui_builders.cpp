/*
 * Creates ready-made UI objects under a given parent: each function adds the components, fills in
 * their fields and returns a pointer for further changes. Anchored objects get no position here,
 * since the UI system computes it from the anchor.
 */
#include "platform/ui/ui_builders.h"

#include "platform/core/scene.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
SceneObject* AddAnchoredHolder(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor,
                               Vec2 offset) {
    SceneObject* holder = scene.CreateObject(name, &parent);
    auto* a = holder->AddComponent<UIAnchor>();
    // A layout run while the component is being created would still see the default anchor; the UI
    // system's next pass uses these values.
    a->anchor = anchor;
    a->offset = offset;
    return holder;
}

UIImage* AddFullScreenImage(Scene& scene, const std::string& name, Transform& parent, Color color,
                            bool takesTaps) {
    SceneObject* o = scene.CreateObject(name, &parent);
    // The image needs no size of its own, because laying out a stretched anchor overwrites it.
    o->AddComponent<UIAnchor>()->stretch = true;
    auto* image = o->AddComponent<UIImage>();
    image->sprite = "white";
    image->color = color;
    image->raycastTarget = takesTaps;
    return image;
}

UIText* AddPanelLabel(Scene& scene, Transform& parent, const std::string& text, float size, Vec2 box,
                      Vec3 at) {
    SceneObject* o = scene.CreateObject("Label", &parent);
    o->transform.SetLocalPosition(at);
    auto* label = o->AddComponent<UIText>();
    label->text = text;
    label->fontSize = size;
    label->size = box;
    label->outline = {0, 0, 0, 0.8f};
    return label;
}
} // namespace isle
