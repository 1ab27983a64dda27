#pragma once
#include "game/core/resource_type.h"
#include "platform/core/math.h"

namespace isle {
// How the troop buildings reach the army: the living troops of a kind, and a finished unit
// handed over at the building. Without an army in the scene there are none, and a unit
// goes nowhere.
int LivingTroops(ResourceType type);
void HandTroopToArmy(ResourceType type, Vec3 at);
} // namespace isle
