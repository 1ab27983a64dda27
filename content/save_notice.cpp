/*
 * Lays out a text plate on a canvas of its own and gives plate and text to the SaveProblemNotice
 * component; no message is set here.
 */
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
    plate->size = {680, 96};
    plate->color = {0.08f, 0.10f, 0.16f, 0.8f};
    plate->raycastTarget = false;
    auto* text = scene.CreateObject("SaveNoticeText", &panel->transform)->AddComponent<UIText>();
    // Leaves 10 units of plate at each side and 3 above and below.
    text->size = {660, 90};
    text->fontSize = 28;
    text->color = {1, 0.93f, 0.75f, 1};
    text->outline = {0, 0, 0, 0.85f};
    // Placed on the canvas, not on the plate, so deactivating the plate does not deactivate the
    // component with it.
    auto* notice = canvas->AddComponent<SaveProblemNotice>();
    notice->_panel = panel;
    notice->_text = text;
    return canvas;
}
} // namespace isle::content
