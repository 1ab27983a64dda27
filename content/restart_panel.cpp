/*
 * Builds the restart screen in its hidden state and hands its parts to a LosePanel, which is left
 * to show them. The component sits on a root that stays active while the background, title board,
 * retry button and curtain are each switched off separately. The retry button is tied to that same
 * component.
 */
#include "content/restart_panel.h"

#include "game/core/lose_panel.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
constexpr Color kBoard{0.30f, 0.19f, 0.10f, 0.96f};
constexpr Color kRetryColor{0.30f, 0.66f, 0.30f, 1};

} // namespace

LosePanel& BuildRestartPanel(Scene& scene) {
    const Words& words = scene.GetEngine().GetWords();
    SceneObject* canvas = scene.CreateObject("RestartCanvas");
    // Over the game canvas, so the curtain hides the joystick too.
    canvas->AddComponent<Canvas>()->sortOrder = 300;
    SceneObject* root = scene.CreateObject("LosePanel", &canvas->transform);
    auto* panel = root->AddComponent<LosePanel>();

    panel->_loseBackground = AddFullScreenImage(scene, "LoseBackground", root->transform, {0, 0, 0, 0}, true);
    // Being transparent is not enough: a full-screen image that takes taps would block the game
    // below even at zero alpha.
    panel->_loseBackground->enabled = false; // until the panel is shown

    SceneObject* header = scene.CreateObject("HeaderTable", &root->transform);
    header->transform.SetLocalPosition({0, 160, 0});
    auto* board = header->AddComponent<UIImage>();
    board->size = {560, 150};
    board->color = kBoard;
    // A child of the board, so it is hidden, shown and moved together with it.
    AddPanelLabel(scene, header->transform, std::string(words.Get("restart.title")), 56, {520, 90});
    header->SetActive(false);
    panel->_headerTable = &header->transform;

    SceneObject* retry = scene.CreateObject("RetryButton", &root->transform);
    retry->transform.SetLocalPosition({0, -120, 0});
    auto* face = retry->AddComponent<UIImage>();
    face->size = {300, 110};
    face->color = kRetryColor;
    auto* button = retry->AddComponent<UIButton>();
    // The tap area is separate from the picture; copying the face's size keeps the two equal if
    // the face is resized.
    button->size = face->size;
    AddPanelLabel(scene, retry->transform, std::string(words.Get("restart.retry")), 52, {280, 90});
    retry->SetActive(false);
    panel->_retryButton = &retry->transform;
    button->Calls<&LosePanel::RetryButtonClick>(*panel);

    panel->_blackCurtain = AddFullScreenImage(scene, "RestartCurtain", root->transform, {0, 0, 0, 0}, true);
    // Here the whole object is switched off, whereas the background only has its image component
    // disabled; code that shows them must undo the matching switch.
    panel->_blackCurtain->Object().SetActive(false);
    return *panel;
}
} // namespace isle::content
