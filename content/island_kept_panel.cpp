#include "content/island_kept_panel.h"

#include "content/ui_style.h"

#include "game/core/island_kept_panel.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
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

    // In the look every panel shares: a dark card, the title, plain lines and one button.
    using style::Role;
    UIImage* card = style::AddBoard(scene, root->transform, "IslandKeptBoard", {0, 140, 0}, {640, 320});
    Transform& board = card->GetTransform();
    style::AddText(scene, board, "IslandKeptTitle", {0, 80, 0}, Role::Title, style::kGold,
                   std::string(words.Get("island_kept.title")), {600, 84});
    style::AddText(scene, board, "IslandKeptLine", {0, -10, 0}, Role::Label, {1, 1, 1, 1},
                   std::string(words.Get("island_kept.beaten")), {600, 54});
    style::AddText(scene, board, "IslandKeptLine", {0, -70, 0}, Role::Label, {1, 1, 1, 1},
                   std::string(words.Get("island_kept.on")), {600, 54});
    panel->_board = &board;

    const style::Button playOn =
        style::AddButton(scene, root->transform, "PlayOnButton", {0, -140, 0}, {400, 124},
                         std::string(words.Get("island_kept.play_on")), style::kGo, {}, Role::Title);
    UIButton* button = playOn.button;
    panel->_playOnButton = &playOn.plate->GetTransform();
    button->Calls<&IslandKeptPanel::PlayOnButtonClick>(*panel);
    return *panel;
}
} // namespace isle::content
