/*
 * Writes the army section from the ArmyController's lists, or null when there is no controller.
 * Standing counts the entries of a list that still refer to something, and Unit turns one soldier
 * into JSON.
 */
#include "app/state_dump.h"
#include "game/combat/army_controller.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "game/combat/soldier.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
// Lists may hold empty references, so size() would count too many: five entries with two empty
// give 3.
template <class T> int Standing(const std::vector<Ref<T>>& list) {
    int n = 0;
    for (const Ref<T>& entry : list)
        n += entry ? 1 : 0;
    return n;
}

nlohmann::json Unit(const Soldier& s) {
    const Vec3 p = s.GetTransform().Position();
    // The state is the bare number of the enum, so reordering its values changes what the dump
    // means.
    return {{"type", ResourceTypeName(s.Type)},
            {"state", static_cast<int>(s.MoveType)},
            {"health", s.Health},
            {"alive", s.IsAlive},
            {"position", {p.x, p.y, p.z}}};
}
} // namespace

void DumpArmy(nlohmann::json& out) {
    const ArmyController* army = ArmyController::Instance;
    if (!army) {
        out["army"] = nullptr;
        return;
    }
    nlohmann::json units = nlohmann::json::array();
    // Warriors come first, then archers; with the same test as Standing, the length of "units"
    // equals "warriors" plus "archers".
    for (const auto* list : {&army->WarriorList, &army->ArchersList})
        for (const Ref<Soldier>& s : *list)
            if (s) units.push_back(Unit(*s));
    out["army"] = {
        {"warriors", Standing(army->WarriorList)},
        {"archers", Standing(army->ArchersList)},
        {"towers", Standing(army->TowersList)},
        {"walls", Standing(army->WallList)},
        {"dead", Standing(army->DeadList)},
        {"saved", {{"WarriorCount", army->Data.WarriorCount}, {"ArcherCount", army->Data.ArcherCount}}},
        {"units", std::move(units)}};
}
} // namespace isle::app
