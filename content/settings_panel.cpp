#include "content/settings_panel.h"

#include <string>

#include "content/settings_buttons.h"
#include "content/version.h"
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
constexpr Color kBoard{0.22f, 0.14f, 0.08f, 0.97f};
constexpr Color kDim{0, 0, 0, 0.6f};
// Dark enough under white letters to read at 4.5:1 and more.
constexpr Color kDangerColor{0.70f, 0.22f, 0.18f, 1};
constexpr Color kSafeColor{0.16f, 0.44f, 0.20f, 1};
constexpr Color kQuietText{0.96f, 0.90f, 0.78f, 1};
constexpr Vec2 kBoardSize{620, 680};
constexpr Vec2 kButtonSize{480, 116};

void Feedback() {
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}

UIButton* AddButton(Scene& scene, Transform& parent, const char* name, float y, Color color,
                    std::string_view words, float size) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition({0, y, 0});
    auto* face = o->AddComponent<UIImage>();
    face->size = kButtonSize;
    face->color = color;
    auto* button = o->AddComponent<UIButton>();
    button->size = kButtonSize;
    AddPanelLabel(scene, o->transform, std::string(words), size, kButtonSize - Vec2{30, 20});
    return button;
}
} // namespace

SceneObject* BuildSettingsPanel(Scene& scene, std::function<void()> startOver) {
    const Words& words = scene.GetEngine().GetWords();
    SceneObject* canvas = scene.CreateObject("SettingsPanelCanvas");
    // Over the game's own screens, under the restart panel and its curtain.
    canvas->AddComponent<Canvas>()->sortOrder = 250;
    SceneObject* root = scene.CreateObject("SettingsPanel", &canvas->transform);
    // Takes every tap while open: nothing reaches the joystick or the world behind it.
    AddFullScreenImage(scene, "SettingsDim", root->transform, kDim, true);
    SceneObject* board = scene.CreateObject("SettingsBoard", &root->transform);
    auto* boardImage = board->AddComponent<UIImage>();
    boardImage->size = kBoardSize;
    boardImage->color = kBoard;

    SceneObject* main = scene.CreateObject("SettingsMain", &board->transform);
    AddPanelLabel(scene, main->transform, std::string(words.Get("settings.title")), 60, {560, 80},
                  {0, 250, 0});
    UIText* version = AddPanelLabel(scene, main->transform, words.Fill("settings.version", {GameVersion()}),
                                    40, {560, 60}, {0, 170, 0});
    version->color = kQuietText;
    UIButton* startOverButton = AddButton(scene, main->transform, "StartOverButton", 20, kDangerColor,
                                          words.Get("settings.start_over"), 52);
    UIButton* closeButton = AddButton(scene, main->transform, "CloseSettingsButton", -200, kSafeColor,
                                      words.Get("settings.back"), 46);

    SceneObject* confirm = scene.CreateObject("StartOverConfirm", &board->transform);
    AddPanelLabel(scene, confirm->transform, std::string(words.Get("start_over.title")), 60, {560, 80},
                  {0, 250, 0});
    UIText* warning = AddPanelLabel(scene, confirm->transform, std::string(words.Get("start_over.warning")),
                                    36, {580, 150}, {0, 120, 0});
    warning->color = kQuietText;
    UIButton* yes = AddButton(scene, confirm->transform, "ConfirmStartOverButton", -60, kDangerColor,
                              words.Get("start_over.yes"), 48);
    UIButton* no = AddButton(scene, confirm->transform, "CancelStartOverButton", -210, kSafeColor,
                             words.Get("start_over.no"), 46);
    confirm->SetActive(false);
    root->SetActive(false);

    const auto show = [root, main, confirm](bool asking) {
        root->SetActive(true);
        main->SetActive(!asking);
        confirm->SetActive(asking);
    };
    startOverButton->onClick = [show] {
        Feedback();
        show(true);
    };
    no->onClick = [show] {
        Feedback();
        show(false);
    };
    closeButton->onClick = [root] {
        Feedback();
        root->SetActive(false);
    };
    yes->onClick = [root, startOver = std::move(startOver)] {
        Feedback();
        root->SetActive(false);
        if (startOver) startOver();
    };

    // The cog beside the switches opens the panel.
    if (SceneObject* cog = scene.FindObject("SettingsButton"))
        if (auto* button = cog->GetComponent<UIButton>())
            button->onClick = [show] {
                Feedback();
                show(false);
            };
    return root;
}
} // namespace isle::content
