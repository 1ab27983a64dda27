#include "game/combat/war_links.h"

#include "game/combat/army_controller.h"
#include "game/player/camera_control.h"
#include "game/player/game_ui.h"

namespace isle {
namespace {
template <class List> int Length(List ArmyController::*list) {
    return ArmyController::Instance ? static_cast<int>((ArmyController::Instance->*list).size()) : 0;
}
} // namespace

void WarLinks::StartFight() {
    if (ArmyController::Instance) ArmyController::Instance->StartFight();
}

void WarLinks::StopFight() {
    if (ArmyController::Instance) ArmyController::Instance->StopFight();
}

void WarLinks::ClearArmyAfterDefeat() {
    if (ArmyController::Instance) ArmyController::Instance->ClearArmyAfterDefeat();
}

int WarLinks::WarriorCount() const {
    return Length(&ArmyController::WarriorList);
}

int WarLinks::ArcherCount() const {
    return Length(&ArmyController::ArchersList);
}

int WarLinks::TowerCount() const {
    return Length(&ArmyController::TowersList);
}

int WarLinks::WallCount() const {
    return Length(&ArmyController::WallList);
}

void WarLinks::ShowFightView(bool fight) {
    if (CameraControl::Instance)
        CameraControl::Instance->SetCameraState(fight ? CameraControl::CameraStates::Fight
                                                      : CameraControl::CameraStates::Play);
}

void WarLinks::HideBlackCurtain(float delay) {
    if (GameUI::Instance) GameUI::Instance->HideBlackCurtain(delay);
}
} // namespace isle
