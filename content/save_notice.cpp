#include "content/save_notice.h"

#include "game/core/save_problem_notice.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
SceneObject* BuildSaveNotice(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("SaveNoticeCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 50; // over the game's own panels
    // Under the top row of buttons, across the middle.
    SceneObject* holder = AddAnchoredHolder(scene, "SaveNoticeHolder", canvas->transform, {0, 1}, {0, -190});
    SceneObject* panel = scene.CreateObject("SaveNotice", &holder->transform);
    auto* plate = panel->AddComponent<UIImage>();
    // Three lines that read at arm's length on a phone, light on a near-opaque dark plate.
    plate->size = {690, 150};
    plate->color = {0.08f, 0.10f, 0.16f, 0.92f};
    plate->raycastTarget = false;
    auto* text = scene.CreateObject("SaveNoticeText", &panel->transform)->AddComponent<UIText>();
    text->size = {670, 140};
    text->fontSize = 32;
    text->color = {1, 0.93f, 0.75f, 1};
    text->outline = {0, 0, 0, 0.85f};
    auto* notice = canvas->AddComponent<SaveProblemNotice>();
    notice->_panel = panel;
    notice->_text = text;
    return canvas;
}
} // namespace isle::content
