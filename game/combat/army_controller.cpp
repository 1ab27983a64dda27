/*
 * Keeps the lists of our soldiers and carries them through a war. Units enter either from the
 * saved counts shortly after launch or one at a time from a building, and both ways go through the
 * same pooled spawn. A death moves a soldier from its living list to the dead list, which the end
 * of the war empties by sinking the bodies. The saved record holds only counts, so positions and
 * health are not restored.
 */
#include "game/combat/army_controller.h"

#include <algorithm>

#include "game/combat/defense_tower.h"
#include "game/combat/enemy_side.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle {
ArmyController* ArmyController::Instance = nullptr;

ArmyController::~ArmyController() {
    // Only the registered controller clears the pointer; destroying another one must not
    // unregister it.
    if (Instance == this) Instance = nullptr;
}

void ArmyController::OnCreated() {
    Instance = this;
    Data = FightData{};
}

void ArmyController::RemapReferences(const CloneMap& map) {
    map.Remap(_warriorsIdleZone);
    map.Remap(_archersIdleZone);
}

void ArmyController::OnFirstFrame() {
    for (auto* list : {&WarriorList, &ArchersList, &DeadList}) {
        list->clear();
        list->reserve(20);
    }
    if (_warriorsIdleZone) _warriorsIdleZone->Object().SetActive(false);
    for (Transform* zone : _archersIdleZone)
        if (zone) zone->Object().SetActive(false);
    // A reset writes the fresh record made in OnCreated over the stored one and spawns nobody.
    // Otherwise the record must be loaded before the delayed spawn reads its counts.
    if (GameController::Instance && GameController::Instance->ResetData) {
        SaveData();
        return;
    }
    LoadData();
    INVOKE(SpawnWarriosOnLoad, 1);
}

void ArmyController::SaveData() {
    Save(GetEngine().GetStorage().Files(), "Fight", Data);
}

void ArmyController::LoadData() {
    Data = Load(GetEngine().GetStorage().Files(), "Fight", FightData{});
}

const std::vector<Ref<Soldier>>& ArmyController::CurrentEnemyList() const {
    // The result is a reference, so the empty case needs a list that outlives the call.
    static const std::vector<Ref<Soldier>> none;
    return Enemies ? Enemies->CurrentEnemyList() : none;
}

// Draws from the middle 80% of the zone on each axis, which keeps points off its edges: centre x
// 10 with size 5 gives 8 to 12. Height is always 0, whatever the zone's own height.
Vec3 ArmyController::RandomPointOf(const Transform& zone) const {
    Random& random = GetEngine().Rand();
    const Vec3 centre = zone.Position(), size = zone.LocalScale();
    // x is drawn before z.
    const float x = centre.x + random.Range(-0.4f * size.x, 0.4f * size.x);
    const float z = centre.z + random.Range(-0.4f * size.z, 0.4f * size.z);
    return {x, 0, z};
}

// The result is used directly as an index, so callers check that there is at least one zone first.
int ArmyController::RandomArcherZone() const {
    return GetEngine().Rand().Range(0, static_cast<int>(_archersIdleZone.size()));
}

// Returns null without a prefab, or when the copy has no Soldier; callers must test it. If no open
// ground lies within the step-out distance, the soldier appears at the position given.
Soldier* ArmyController::SpawnSoldier(const SceneObject* prefab, Vec3 position) {
    if (!prefab) return nullptr;
    // A building hands its troops over at its middle, inside its own footprint: they step
    // out onto the nearest open ground, or they could never walk away from it.
    constexpr float kStepOut = 4, kSoldierRadius = 0.35f;
    NavigationSystem& ground = GetEngine().Navigation();
    if (!ground.Walkable(position, kSoldierRadius))
        if (const auto open = ground.NearestWalkable(position, kStepOut, kSoldierRadius))
            position = {open->x, position.y, open->z};
    SceneObject* copy = GetEngine().GetPool().Spawn(*prefab, position);
    return copy->GetComponent<Soldier>();
}

// Rebuilds the army from the counts without saving. Spawn and idle points are separate draws, the
// idle one moved 2 back along z. A failed spawn ends the loop, since the same prefab would be
// tried again.
void ArmyController::SpawnWarriosOnLoad() {
    for (int i = 0; i < Data.WarriorCount && _warriorsIdleZone; ++i) {
        Soldier* soldier = SpawnSoldier(_warriorPrefab, RandomPointOf(*_warriorsIdleZone));
        if (!soldier) break;
        const Vec3 idle = RandomPointOf(*_warriorsIdleZone) - Vec3{0, 0, 2};
        soldier->InitializeSoldierBehaviour(idle, _baseWarriorHealth);
        WarriorList.push_back(soldier);
    }
    for (int i = 0; i < Data.ArcherCount && !_archersIdleZone.empty(); ++i) {
        const Transform& zone = *_archersIdleZone[RandomArcherZone()];
        Soldier* soldier = SpawnSoldier(_archerPrefab, RandomPointOf(zone));
        if (!soldier) break;
        const Vec3 idle = RandomPointOf(zone) - Vec3{0, 0, 2};
        soldier->InitializeSoldierBehaviour(idle, _baseArcherHealth);
        ArchersList.push_back(soldier);
    }
}

// The zone and the spawn are checked before anything is recorded, so a failure changes neither
// list nor save.
void ArmyController::CreateWarrior(ResourceType type, Vec3 spawnPos) {
    if (type == ResourceType::Archer) {
        if (_archersIdleZone.empty()) return;
        Soldier* soldier = SpawnSoldier(_archerPrefab, spawnPos);
        if (!soldier) return;
        const Transform& zone = *_archersIdleZone[RandomArcherZone()];
        soldier->InitializeSoldierBehaviour(RandomPointOf(zone), _baseArcherHealth);
        ArchersList.push_back(soldier);
        // Recounted from the list instead of incremented, so archers who have died since the last
        // save drop out: 5 saved, 2 dead and 1 new gives 4.
        Data.ArcherCount = static_cast<int>(ArchersList.size());
    } else if (type == ResourceType::Warrior) {
        if (!_warriorsIdleZone) return;
        Soldier* soldier = SpawnSoldier(_warriorPrefab, spawnPos);
        if (!soldier) return;
        soldier->InitializeSoldierBehaviour(RandomPointOf(*_warriorsIdleZone), _baseWarriorHealth);
        WarriorList.push_back(soldier);
        Data.WarriorCount = static_cast<int>(WarriorList.size());
    } else {
        return;
    }
    SaveData();
}

void ArmyController::StartFight() {
    // Copies: a soldier may report itself dead from inside StartFight.
    for (const auto* list : {&WarriorList, &ArchersList}) {
        const std::vector<Ref<Soldier>> soldiers = *list;
        for (const Ref<Soldier>& soldier : soldiers)
            if (soldier) soldier->StartFight();
    }
    // Copied like the soldiers, so a change to the tower list during the calls cannot break the
    // loop. Each reference is tested just before use because its target may be gone by then.
    const std::vector<Ref<DefenseTower>> towers = TowersList;
    for (const Ref<DefenseTower>& tower : towers)
        if (tower) tower->StartFight();
}

// Any type but Warrior is removed from the archers' list. Keeping each soldier once in DeadList
// gives each body one sinking routine and one return to the pool.
void ArmyController::SoldierIsDead(Ref<Soldier> soldier, ResourceType type) {
    std::erase(type == ResourceType::Warrior ? WarriorList : ArchersList, soldier);
    if (std::find(DeadList.begin(), DeadList.end(), soldier) == DeadList.end()) DeadList.push_back(soldier);
}

void ArmyController::StopFight() {
    const std::vector<Ref<Soldier>> warriors = WarriorList, archers = ArchersList;
    for (const Ref<Soldier>& soldier : warriors)
        if (soldier) soldier->FinishWarAndReturnToDefault(_baseWarriorHealth);
    for (const Ref<Soldier>& soldier : archers)
        if (soldier) soldier->FinishWarAndReturnToDefault(_baseArcherHealth);
    Pool& pool = GetEngine().GetPool();
    for (const Ref<Soldier>& fallen : DeadList) {
        Soldier* soldier = fallen.Get();
        if (!soldier) continue;
        Transform* body = &soldier->GetTransform();
        // The body sinks into the ground, then goes back to the pool.
        StartRoutine(
            VeskLibrary::LocalLinearMovementWithDelay(body, body->Position() + Vec3{0, -2, 0}, 3, 3));
        // The delay and the movement take 3 + 3 = 6 seconds, so 6.1 returns the body just after it
        // has sunk.
        pool.ReturnAfter(&soldier->Object(), 6.1f);
    }
    DeadList.clear();
}

// Bodies still in the dead list go back at once too, without sinking. The lists are emptied only
// after the loop has read them, and the save comes last so that it stores the zeros. Towers and
// walls stay registered.
void ArmyController::ClearArmyAfterDefeat() {
    Pool& pool = GetEngine().GetPool();
    for (const auto* list : {&WarriorList, &ArchersList, &DeadList})
        for (const Ref<Soldier>& soldier : *list)
            if (soldier) pool.Return(&soldier->Object());
    WarriorList.clear();
    ArchersList.clear();
    DeadList.clear();
    // The revive leaves no army, and the next launch must not bring the lost war's back.
    Data.WarriorCount = 0;
    Data.ArcherCount = 0;
    SaveData();
}
} // namespace isle
