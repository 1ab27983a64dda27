#pragma once
#include "game/core/controller_hooks.h"
#include "platform/core/component.h"

namespace isle {
// The war transitions' links to the camera and the screen overlay, each reached through
// its own Instance (none: the call goes nowhere).
class WarLinks : public ComponentOf<WarLinks>, public CameraHooks, public ScreenHooks {
public:
    void ShowFightView(bool fight) override;
    void HideBlackCurtain(float delay) override;
};
} // namespace isle
