/*
 * Offers the wave call in wave 3 when the third wall opens; other walls and waves change nothing.
 */
#include "game/combat/defense_wall.h"

#include "game/combat/army_controller.h"
#include "game/core/game_controller.h"
#include "platform/core/engine.h"

namespace isle {
void DefenseWall::AfterOpen() {
    if (GameController::Instance && GameController::Instance->Data.Wave == 3 &&
        BuildingIdentifier == "defensewall3")
        OfferWaveCall();
}
} // namespace isle
