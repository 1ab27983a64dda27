#pragma once
#include "game/combat/defense_building.h"
#include "game/core/records.h"
#include "platform/core/ref.h"

namespace isle {
class Soldier;
class Transform;

// An archer tower: during a war it shoots an arrow at the nearest enemy (no range) every
// _reloadDelay seconds, from the first moment of the war until the war flag drops or the
// tower falls. It starts every war at full health. Opening one in wave 2 offers the wave.
class DefenseTower : public DefenseOf<DefenseTower, DefenseTowerBuildingData, &ArmyController::TowersList> {
public:
    DefenseTower() = default;
    DefenseTower(const DefenseTower&) = default;

    // Set in the scene.
    const SceneObject* _arrowPrefab = nullptr;
    Transform* _shotPoint = nullptr;
    float _reloadDelay = 1.5f;
    float _damage = 1;

    void RemapReferences(const CloneMap& map) override;
    // Heals fully, shows the bar and starts shooting.
    void StartFight();

    Soldier* CurrentTargetEnemy() const { return _currentTargetEnemy.Get(); }

private:
    void BeforeObstacleOn() override;

    void FightProccess();
    bool SetNewTarget();
    int GetClosestNum() const;

    Ref<Transform> _currentTarget;
    Ref<Soldier> _currentTargetEnemy;
};
} // namespace isle
