/*
 * Builds the settings panel, closed, with two pages on one board: the main page and the question
 * asked before starting over. The buttons call a SettingsBoard on the panel's root, which holds
 * both pages and the startOver callback. The cog that opens the panel is looked up by name, so the
 * settings buttons must be in the scene before this runs.
 */
#include "content/settings_panel.h"

#include <string>

#include "content/settings_buttons.h"
#include "content/ui_style.h"
#include "content/version.h"
#include "game/core/settings_board.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using style::Role;
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kWords{1, 1, 1, 1};
constexpr Vec2 kBoardSize{620, 680};
constexpr Vec2 kButtonSize{500, 116};
// Leaves 20 units on each side of the 620 wide board; the warning text below uses the same width.
constexpr Vec2 kLineBox{580, 70};

// Buttons share one size and stand in a centred column, so only the height varies. Just the button
// part of the styled result is returned, for wiring up its tap later.
UIButton* AddButton(Scene& scene, Transform& parent, const char* name, float y, const Color& color,
                    std::string_view words) {
    return style::AddButton(scene, parent, name, {0, y, 0}, kButtonSize, words, color, {}, Role::Title)
        .button;
}
} // namespace

// If no cog is found the panel is still built and returned, but nothing here then opens it. The
// callback is taken by value and moved into the board, so it lives as long as that component holds
// it.
SceneObject* BuildSettingsPanel(Scene& scene, std::function<void()> startOver) {
    const Words& words = scene.GetEngine().GetWords();
    SceneObject* canvas = scene.CreateObject("SettingsPanelCanvas");
    // Over the game's own screens, under the restart panel and its curtain.
    canvas->AddComponent<Canvas>()->sortOrder = 250;
    SceneObject* root = scene.CreateObject("SettingsPanel", &canvas->transform);
    // Takes every tap while open: nothing reaches the joystick or the world behind it.
    AddFullScreenImage(scene, "SettingsDim", root->transform, kDim, true);
    Transform& board =
        style::AddBoard(scene, root->transform, "SettingsBoard", {0, 0, 0}, kBoardSize)->GetTransform();

    SceneObject* main = scene.CreateObject("SettingsMain", &board);
    style::AddText(scene, main->transform, "Title", {0, 250, 0}, Role::Title, kWords,
                   std::string(words.Get("settings.title")), {560, 84});
    style::AddText(scene, main->transform, "Version", {0, 170, 0}, Role::Number, style::kCream,
                   words.Fill("settings.version", {GameVersion()}), kLineBox);
    UIButton* startOverButton = AddButton(scene, main->transform, "StartOverButton", 20, style::kStop,
                                          words.Get("settings.start_over"));
    UIButton* closeButton = AddButton(scene, main->transform, "CloseSettingsButton", -200, style::kGo,
                                      words.Get("settings.back"));

    // Lies on the same board and in the same place as the main page, so only one of the two should
    // be active at a time.
    SceneObject* confirm = scene.CreateObject("StartOverConfirm", &board);
    style::AddText(scene, confirm->transform, "Title", {0, 250, 0}, Role::Title, kWords,
                   std::string(words.Get("start_over.title")), {560, 84});
    style::AddText(scene, confirm->transform, "Warning", {0, 120, 0}, Role::Label, style::kCream,
                   std::string(words.Get("start_over.warning")), {580, 150});
    UIButton* yes = AddButton(scene, confirm->transform, "ConfirmStartOverButton", -60, style::kStop,
                              words.Get("start_over.yes"));
    // Buttons are 116 high, so centres at -60 and -210 leave 150 - 116 = 34 units between the two
    // answers.
    UIButton* no = AddButton(scene, confirm->transform, "CancelStartOverButton", -210, style::kGo,
                             words.Get("start_over.no"));
    // The main page stays active under the inactive root, so activating the root alone brings up
    // that page and not the question.
    confirm->SetActive(false);
    root->SetActive(false);

    auto* behaviour = root->AddComponent<SettingsBoard>();
    behaviour->_mainPage = main;
    behaviour->_confirmPage = confirm;
    behaviour->startOver = std::move(startOver);
    // The handlers are bound to this one component, so it has to exist before the wiring and live
    // as long as the buttons can be tapped.
    startOverButton->Calls<&SettingsBoard::AskToStartOver>(*behaviour);
    no->Calls<&SettingsBoard::KeepPlaying>(*behaviour);
    closeButton->Calls<&SettingsBoard::Close>(*behaviour);
    yes->Calls<&SettingsBoard::ConfirmStartOver>(*behaviour);
    // The cog beside the switches opens the panel.
    if (SceneObject* cog = scene.FindObject("SettingsButton"))
        if (auto* button = cog->GetComponent<UIButton>()) button->Calls<&SettingsBoard::Open>(*behaviour);
    return root;
}
} // namespace isle::content
