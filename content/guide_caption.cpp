#include "content/guide_caption.h"

#include "game/tutorial/guide_caption.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
// Dark chips with white letters read over sea, grass and sand alike.
constexpr Color kChip{0.08f, 0.10f, 0.16f, 0.9f};
constexpr Color kChipRim{1.0f, 0.80f, 0.25f, 1};
constexpr Color kWords{1, 1, 1, 1};
constexpr Color kThumb{1, 1, 1, 0.9f};

UIImage* Plate(Scene& scene, const char* name, Transform& parent, Vec2 size, Color color,
               const char* sprite) {
    SceneObject* o = scene.CreateObject(name, &parent);
    auto* image = o->AddComponent<UIImage>();
    image->sprite = sprite;
    image->size = size;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

UIText* Words(Scene& scene, Transform& parent, float size, Vec2 box) {
    SceneObject* o = scene.CreateObject("Words", &parent);
    auto* text = o->AddComponent<UIText>();
    text->fontSize = size;
    text->size = box;
    text->color = kWords;
    return text;
}
} // namespace

void BuildGuideCaption(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("GuideCanvas");
    // Under every panel (their curtains cover the guide), over the resource display.
    canvas->AddComponent<Canvas>()->sortOrder = 5;
    auto* caption = canvas->AddComponent<GuideCaption>();

    // Under the switches and right of the resource display, which grows down the left edge.
    SceneObject* top = AddAnchoredHolder(scene, "GuideCaptionHolder", canvas->transform, {0, 1}, {95, -165});
    UIImage* rim = Plate(scene, "GuideCaptionRim", top->transform, {500, 76}, kChipRim, "panel");
    Plate(scene, "GuideCaptionChip", rim->Object().transform, {492, 68}, {kChip.r, kChip.g, kChip.b, 1},
          "panel");
    caption->_chip = top;
    caption->_text = Words(scene, top->transform, 34, {470, 60});
    top->SetActive(false);

    auto* drag = canvas->AddComponent<DragHint>();
    SceneObject* bottom = AddAnchoredHolder(scene, "DragHintHolder", canvas->transform, {0, -1}, {0, 300});
    Plate(scene, "DragHintPlate", bottom->transform, {300, 64}, {kChip.r, kChip.g, kChip.b, 1}, "panel");
    Words(scene, bottom->transform, 36, {280, 56})->text =
        scene.GetEngine().GetWords().Get("guide.drag_to_walk");
    SceneObject* thumb = scene.CreateObject("DragHintThumb", &bottom->transform);
    thumb->transform.SetLocalPosition({0, 90, 0});
    auto* round = thumb->AddComponent<UIImage>();
    round->sprite = "circle";
    round->size = {64, 64};
    round->color = kThumb;
    round->raycastTarget = false;
    drag->_hint = bottom;
    drag->_thumb = thumb;
    drag->_from = {-110, 90};
    drag->_to = {110, 90};
    bottom->SetActive(false);
}
} // namespace isle::content
