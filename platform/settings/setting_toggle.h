#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/settings/settings.h"

namespace isle {
class UIButton;
class UIImage;

// An on-screen switch for one setting. Needs a UIButton and a UIImage on its object (an
// AudioSource too, for the click); a tap flips the setting and the image shows the new
// state. Without PlayerSettings in the engine the switch only remembers its own state.
class SettingToggle : public ComponentOf<SettingToggle> {
public:
    Setting setting = Setting::Sound;
    std::string onSprite;
    std::string offSprite;
    std::string clickClip = "button_click";

    void OnCreated() override;
    void OnFirstFrame() override { Refresh(); }
    void Toggle();
    bool IsOn() const;

private:
    void Refresh();
    bool localState_ = true;
};
} // namespace isle
