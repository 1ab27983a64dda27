#include "content/settings_buttons.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/settings/setting_toggle.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace isle::content {
namespace {
constexpr float kButtonSize = 96;
constexpr float kMargin = 24;
constexpr float kGap = 20;

void AddSwitch(Scene& scene, SceneObject* parent, const char* name, Setting setting, const char* sprite,
               float slot) {
    SceneObject* button = scene.CreateObject(name, &parent->transform);
    // UI positions count from the screen centre, one unit per pixel.
    const Vec2 screen = scene.GetEngine().ScreenSize();
    const float half = kButtonSize / 2;
    button->transform.SetLocalPosition(
        {screen.x / 2 - kMargin - half - slot * (kButtonSize + kGap), screen.y / 2 - kMargin - half, 0});
    auto* image = button->AddComponent<UIImage>();
    image->size = {kButtonSize, kButtonSize};
    image->color = {1, 1, 1, 0.9f};
    button->AddComponent<UIButton>()->size = {kButtonSize, kButtonSize};
    button->AddComponent<AudioSource>();
    auto* toggle = button->AddComponent<SettingToggle>();
    toggle->setting = setting;
    toggle->onSprite = std::string(sprite) + "_on";
    toggle->offSprite = std::string(sprite) + "_off";
}
} // namespace

SceneObject* BuildSettingsButtons(Scene& scene) {
    SceneObject* panel = scene.CreateObject("SettingsButtons");
    AddSwitch(scene, panel, "SoundToggle", Setting::Sound, "sound", 0);
    AddSwitch(scene, panel, "VibrationToggle", Setting::Vibration, "vibration", 1);
    return panel;
}
} // namespace isle::content
