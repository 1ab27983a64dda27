#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/battle_setup.h"
#include "game/combat/enemy_side.h"
#include "platform/core/math.h"

namespace isle {
class DefenseTower;
class DefenseWall;
class Engine;
class SceneObject;
class Soldier;
} // namespace isle

namespace isle::app {
// A war set up directly on the island, for the battle scenario, screenshots and the war
// benchmark: our troops come from the army registry as a troop building makes them, the
// enemies stand on the +z front, and the war starts once our side has lined up.
// The enemy side of the battle: its own enemy template and list. It stands in for the
// wave's enemy controller, so it takes over ArmyController::Enemies while it lives.
class Battle : public EnemySideHooks {
public:
    Battle(Engine& engine, BattleSetup setup);
    ~Battle() override;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // Before each frame: once the island scene is there, lines the enemies and defenses up,
    // then creates the troops and starts the war when their time comes (counted from then).
    void Feed(Engine& engine);
    bool WarStarted() const { return warStarted_; }
    int EnemiesStanding() const;
    int EnemiesFallen() const { return static_cast<int>(fallen_.size()); }

    const std::vector<Ref<Soldier>>& CurrentEnemyList() const override { return enemies_; }
    void EnemyIsDead(Soldier& enemy) override;

private:
    void Place(Engine& engine);
    void CreateTroops(Engine& engine);
    void StartWar(Engine& engine);

    BattleSetup setup_;
    const SceneObject* enemyPrefab_ = nullptr;
    std::vector<Ref<Soldier>> enemies_;
    std::vector<Ref<Soldier>> fallen_;
    std::vector<Ref<DefenseTower>> towers_;
    std::vector<Ref<DefenseWall>> walls_;
    double placedAt_ = 0;
    bool placed_ = false, troopsCreated_ = false, warStarted_ = false;
};
} // namespace isle::app
