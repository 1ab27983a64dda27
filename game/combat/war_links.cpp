/*
 * Maps the war's fight flag to one of two camera states and passes the curtain delay on unchanged,
 * reading each Instance afresh at every call.
 */
#include "game/combat/war_links.h"

#include "game/player/camera_control.h"
#include "game/player/game_ui.h"

namespace isle {
void WarLinks::ShowFightView(bool fight) {
    if (CameraControl::Instance)
        CameraControl::Instance->SetCameraState(fight ? CameraControl::CameraStates::Fight
                                                      : CameraControl::CameraStates::Play);
}

void WarLinks::HideBlackCurtain(float delay) {
    if (GameUI::Instance) GameUI::Instance->HideBlackCurtain(delay);
}
} // namespace isle
