#include "content/guide_caption.h"

#include "content/ui_style.h"
#include "game/tutorial/guide_caption.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using style::Role;
constexpr Color kWords{1, 1, 1, 1};
constexpr Color kThumb{1, 1, 1, 0.9f};
} // namespace

void BuildGuideCaption(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("GuideCanvas");
    // Under every panel (their curtains cover the guide), over the resource display.
    canvas->AddComponent<Canvas>()->sortOrder = 5;
    auto* caption = canvas->AddComponent<GuideCaption>();

    // Under the switches and right of the resource display, which grows down the left edge.
    // The dark card reads over sea, grass and sand alike.
    SceneObject* top = AddAnchoredHolder(scene, "GuideCaptionHolder", canvas->transform, {0, 1}, {95, -165});
    UIImage* chip = style::AddBoard(scene, top->transform, "GuideCaptionChip", {0, 0, 0}, {500, 80});
    caption->_chip = top;
    caption->_text =
        style::AddText(scene, chip->GetTransform(), "Words", {0, 0, 0}, Role::Label, kWords, "", {470, 60});
    top->SetActive(false);

    auto* drag = canvas->AddComponent<DragHint>();
    SceneObject* bottom = AddAnchoredHolder(scene, "DragHintHolder", canvas->transform, {0, -1}, {0, 300});
    UIImage* plate = style::AddBoard(scene, bottom->transform, "DragHintPlate", {0, 0, 0}, {320, 72});
    style::AddText(scene, plate->GetTransform(), "Words", {0, 0, 0}, Role::Label, kWords,
                   scene.GetEngine().GetWords().Get("guide.drag_to_walk"), {300, 56});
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
