#include "content/island_kept_panel.h"

#include "game/core/island_kept_panel.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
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
constexpr Color kTitle{1.0f, 0.86f, 0.35f, 1};
constexpr Color kPlayOnColor{0.30f, 0.66f, 0.30f, 1};

} // namespace

IslandKeptPanel& BuildIslandKeptPanel(Scene& scene) {
    const Words& words = scene.GetEngine().GetWords();
    SceneObject* canvas = scene.CreateObject("IslandKeptCanvas");
    // Over the game's panels, under the restart curtain.
    canvas->AddComponent<Canvas>()->sortOrder = 250;
    SceneObject* root = scene.CreateObject("IslandKeptPanel", &canvas->transform);
    auto* panel = root->AddComponent<IslandKeptPanel>();

    // It takes every press while shown, so a tap on the dimmed screen never walks.
    panel->_background =
        AddFullScreenImage(scene, "IslandKeptBackground", root->transform, {0, 0, 0, 0}, true);

    SceneObject* board = scene.CreateObject("IslandKeptBoard", &root->transform);
    board->transform.SetLocalPosition({0, 140, 0});
    auto* face = board->AddComponent<UIImage>();
    face->size = {620, 300};
    face->color = kBoard;
    AddPanelLabel(scene, board->transform, std::string(words.Get("island_kept.title")), 54, {580, 80},
                  {0, 70, 0})
        ->color = kTitle;
    AddPanelLabel(scene, board->transform, std::string(words.Get("island_kept.beaten")), 34, {580, 50},
                  {0, -10, 0});
    AddPanelLabel(scene, board->transform, std::string(words.Get("island_kept.on")), 34, {580, 50},
                  {0, -60, 0});
    panel->_board = &board->transform;

    SceneObject* playOn = scene.CreateObject("PlayOnButton", &root->transform);
    playOn->transform.SetLocalPosition({0, -140, 0});
    auto* buttonFace = playOn->AddComponent<UIImage>();
    buttonFace->size = {320, 110};
    buttonFace->color = kPlayOnColor;
    auto* button = playOn->AddComponent<UIButton>();
    button->size = buttonFace->size;
    AddPanelLabel(scene, playOn->transform, std::string(words.Get("island_kept.play_on")), 52, {300, 90});
    panel->_playOnButton = &playOn->transform;
    button->onClick = [panel] {
        if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
        if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
        panel->PlayOnButtonClick();
    };
    return *panel;
}
} // namespace isle::content
