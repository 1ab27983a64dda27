#include "platform/settings/setting_toggle.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace isle {
void SettingToggle::OnCreated() {
    // Set here rather than by the scene: a copied button must call its own toggle.
    if (auto* button = Object().GetComponent<UIButton>()) button->Calls<&SettingToggle::Toggle>(*this);
    Refresh();
}

bool SettingToggle::IsOn() const {
    if (auto* settings = GetEngine().FindSystem<PlayerSettings>()) return settings->Get(setting);
    return localState_;
}

void SettingToggle::Toggle() {
    const bool on = !IsOn();
    if (auto* settings = GetEngine().FindSystem<PlayerSettings>())
        settings->Set(setting, on);
    else
        localState_ = on;
    Refresh();
    // Feedback through the thing just switched on: a click when sound comes back, a tap when
    // vibration does. Switched off, there is nothing to hear or feel.
    if (!on) return;
    if (setting == Setting::Sound) {
        if (auto* source = Object().GetComponent<AudioSource>()) source->PlayOneShot(clickClip);
    } else {
        GetEngine().GetHaptics().LightTap();
    }
}

void SettingToggle::Refresh() {
    if (auto* image = Object().GetComponent<UIImage>()) image->sprite = IsOn() ? onSprite : offSprite;
}
} // namespace isle
