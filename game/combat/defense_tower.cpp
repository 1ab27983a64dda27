/*
 * Shoots at the nearest enemy in a loop that books its own next round, so there is no frame
 * update. StartFight heals the tower and enters the loop; each round picks a target afresh, fires
 * a pooled arrow and waits _reloadDelay. The war flag must already be up when StartFight is
 * called, or the first round returns without booking another.
 */
#include "game/combat/defense_tower.h"

#include "game/combat/army_controller.h"
#include "game/combat/flying_arrow.h"
#include "game/combat/healthbar.h"
#include "game/combat/nearest_target.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "platform/core/engine.h"

namespace isle {
void DefenseTower::RemapReferences(const CloneMap& map) {
    DefenseBuilding::RemapReferences(map);
    map.Remap(_shotPoint);
    map.Remap(_currentTarget);
    map.Remap(_currentTargetEnemy);
}

void DefenseTower::BeforeObstacleOn() {
    if (GameController::Instance && GameController::Instance->Data.Wave == 2) OfferWaveCall();
}

void DefenseTower::StartFight() {
    IsAlive = true;
    _currentHealth = Health;
    if (_healthbar) {
        _healthbar->UpdateValue(1);
        _healthbar->ShowHealthbar();
    }
    FightProccess();
}

// With no enemy standing the tower fires nothing but still books the next round, so it only stops
// when the war ends or it falls.
void DefenseTower::FightProccess() {
    if (!GameController::Instance || !GameController::Instance->IsWarActive || !IsAlive) return;
    if (SetNewTarget()) {
        Pulse();
        if (_arrowPrefab) {
            SceneObject* copy = GetEngine().GetPool().Spawn(*_arrowPrefab);
            // Placed before StartFlyToTarget, which takes the arrow's position as the start of its
            // arc.
            copy->transform.SetPosition(_shotPoint ? _shotPoint->Position() : GetTransform().Position());
            if (auto* arrow = copy->GetComponent<FlyingArrow>())
                arrow->StartFlyToTarget(_currentTargetEnemy.Get(), _damage);
        }
    }
    INVOKE(FightProccess, _reloadDelay);
}

int DefenseTower::GetClosestNum() const {
    if (!ArmyController::Instance) return -1;
    return NearestIndex(ArmyController::Instance->CurrentEnemyList(), GetTransform().Position());
}

bool DefenseTower::SetNewTarget() {
    const int i = GetClosestNum();
    if (i < 0) return false;
    // Not null: NearestIndex passes over entries whose copy is gone.
    Soldier* enemy = ArmyController::Instance->CurrentEnemyList()[i].Get();
    _currentTargetEnemy = enemy;
    _currentTarget = &enemy->GetTransform();
    return true;
}
} // namespace isle
