/*
 * Looks up ArmyController::Instance afresh on every call, so an army that appears later is picked
 * up. Resource types other than Warrior and Archer count as 0 troops.
 */
#include "game/buildings/army_link.h"

#include "game/combat/army_controller.h"

namespace isle {
int LivingTroops(ResourceType type) {
    const ArmyController* army = ArmyController::Instance;
    if (!army) return 0;
    if (type == ResourceType::Warrior) return static_cast<int>(army->WarriorList.size());
    if (type == ResourceType::Archer) return static_cast<int>(army->ArchersList.size());
    return 0;
}

void HandTroopToArmy(ResourceType type, Vec3 at) {
    if (ArmyController::Instance) ArmyController::Instance->CreateWarrior(type, at);
}
} // namespace isle
