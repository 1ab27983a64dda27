#pragma once
#include "game/core/controller_hooks.h"
#include "platform/core/component.h"

namespace isle {
// The war transitions' links to the army registry, the camera and the screen overlay,
// each reached through its own Instance (none: the call goes nowhere).
class WarLinks : public ComponentOf<WarLinks>, public ArmyHooks, public CameraHooks, public ScreenHooks {
public:
    void StartFight() override;
    void StopFight() override;
    void ClearArmyAfterDefeat() override;
    int WarriorCount() const override;
    int ArcherCount() const override;
    int TowerCount() const override;
    int WallCount() const override;
    void ShowFightView(bool fight) override;
    void HideBlackCurtain(float delay) override;
};
} // namespace isle
