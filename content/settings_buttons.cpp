#include "content/settings_buttons.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/settings/setting_toggle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace isle::content {
namespace {
constexpr float kButtonSize = kSettingsButtonSize;
constexpr float kMargin = kSettingsButtonMargin;
constexpr float kGap = 20;

SceneObject* AddRoundButton(Scene& scene, Transform& corner, const char* name, float slot) {
    // From the top-right corner of the safe area, right to left.
    const float half = kButtonSize / 2;
    const Vec3 at{-kMargin - half - slot * (kButtonSize + kGap), -kMargin - half, 0};
    // A dark disc under the icon keeps it readable over sand, grass and sea alike.
    SceneObject* back = scene.CreateObject(std::string(name) + "Back", &corner);
    back->transform.SetLocalPosition(at);
    auto* disc = back->AddComponent<UIImage>();
    disc->sprite = "circle";
    disc->size = {kButtonSize, kButtonSize};
    disc->color = {0.08f, 0.10f, 0.16f, 0.5f};
    disc->raycastTarget = false;

    SceneObject* button = scene.CreateObject(name, &corner);
    button->transform.SetLocalPosition(at);
    auto* image = button->AddComponent<UIImage>();
    image->size = {kButtonSize * 0.7f, kButtonSize * 0.7f};
    button->AddComponent<UIButton>()->size = {kButtonSize, kButtonSize};
    return button;
}

void AddSwitch(Scene& scene, Transform& corner, const char* name, Setting setting, const char* sprite,
               float slot) {
    SceneObject* button = AddRoundButton(scene, corner, name, slot);
    button->AddComponent<AudioSource>();
    auto* toggle = button->AddComponent<SettingToggle>();
    toggle->setting = setting;
    toggle->onSprite = std::string(sprite) + "_on";
    toggle->offSprite = std::string(sprite) + "_off";
}
} // namespace

SceneObject* BuildSettingsButtons(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("SettingsCanvas");
    // Under the game canvas, so the curtain covers the switches too.
    canvas->AddComponent<Canvas>()->sortOrder = 10;
    SceneObject* corner = AddAnchoredHolder(scene, "SettingsButtons", canvas->transform, {1, 1});
    AddSwitch(scene, corner->transform, "SoundToggle", Setting::Sound, "sound", 0);
    AddSwitch(scene, corner->transform, "VibrationToggle", Setting::Vibration, "vibration", 1);
    // The settings panel (content/settings_panel) gives the cog its tap.
    AddRoundButton(scene, corner->transform, "SettingsButton", 2)->GetComponent<UIImage>()->sprite =
        "settings";
    return canvas;
}
} // namespace isle::content
