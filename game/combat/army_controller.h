#pragma once
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/core/records.h"
#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace isle {
class DefenseTower;
class DefenseWall;
class EnemySideHooks;
class SceneObject;
class Soldier;
class Transform;

// The registry of our side in a war: the living warriors and archers, the standing towers
// and walls, and the soldiers who fell in the current war. It creates every soldier of
// ours (a troop building hands it each finished unit; a launch rebuilds the saved counts),
// sends them into a war, home after it, and clears them after a lost one. It owns no
// soldier: the copies belong to the pool, the lists only hold references that read empty
// once a copy is gone.
class ArmyController : public ComponentOf<ArmyController>, public ArmyHooks {
public:
    static ArmyController* Instance;
    ArmyController() = default;
    ArmyController(const ArmyController&) = default;
    ~ArmyController() override;

    // Saved under "Fight": the troops to spawn at launch.
    FightData Data;
    // Set in the scene.
    const SceneObject* _warriorPrefab = nullptr;
    float _baseWarriorHealth = 5;
    const SceneObject* _archerPrefab = nullptr;
    // World position = centre, local scale x and z = size. They only mark areas and are
    // switched off on the first frame.
    Transform* _warriorsIdleZone = nullptr;
    std::vector<Transform*> _archersIdleZone;
    float _baseArcherHealth = 3;
    // The wave's enemies, as soldiers and towers pick targets among them; none outside a
    // wave's scene (then our side finds nobody to fight).
    EnemySideHooks* Enemies = nullptr;

    std::vector<Ref<Soldier>> WarriorList;
    std::vector<Ref<Soldier>> ArchersList;
    std::vector<Ref<DefenseTower>> TowersList;
    std::vector<Ref<DefenseWall>> WallList;
    std::vector<Ref<Soldier>> DeadList;

    void OnCreated() override;
    void OnFirstFrame() override;
    void RemapReferences(const CloneMap& map) override;

    // A Warrior or an Archer walks from spawnPos to its idle place (or joins a running
    // war); any other type does nothing. Saves the counts.
    void CreateWarrior(ResourceType type, Vec3 spawnPos);
    void StartFight() override;
    // Survivors heal and walk home; the fallen sink and go back to the pool.
    void StopFight() override;
    // After a revive: every soldier of ours goes back to the pool at once, and the saved
    // counts say so.
    void ClearArmyAfterDefeat() override;
    int WarriorCount() const override { return static_cast<int>(WarriorList.size()); }
    int ArcherCount() const override { return static_cast<int>(ArchersList.size()); }
    int TowerCount() const override { return static_cast<int>(TowersList.size()); }
    int WallCount() const override { return static_cast<int>(WallList.size()); }
    // A soldier of ours fell. Reported again by a re-check that was already scheduled, it
    // still stands once in DeadList.
    void SoldierIsDead(Ref<Soldier> soldier, ResourceType type);
    void SaveData();
    void LoadData();

    // The living enemies of the wave (empty without an enemy side).
    const std::vector<Ref<Soldier>>& CurrentEnemyList() const;

private:
    void SpawnWarriosOnLoad();
    Soldier* SpawnSoldier(const SceneObject* prefab, Vec3 position);
    Vec3 RandomPointOf(const Transform& zone) const;
    int RandomArcherZone() const;
};
} // namespace isle
