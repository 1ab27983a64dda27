#pragma once
#include "platform/core/component.h"

namespace isle {
// The screen under the HUD that starts and ends the joystick: a press on it starts
// GameUI's tracking, and the release of that same press ends it. Presses the screen's UI
// took (a HUD button) never reach it.
class JoystickArea : public ComponentOf<JoystickArea> {
public:
    void OnFrame() override;

private:
    bool _pressedHere = false;
};
} // namespace isle
