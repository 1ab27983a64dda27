#pragma once
#include <vector>

#include "game/combat/enemy_side.h"
#include "game/combat/wave_timer_canvas.h"
#include "game/core/controller_hooks.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace isle {
class RewardChest;
class SceneObject;
class Soldier;

// Raises and ends the enemy waves. A called wave starts its countdown, spawns its enemies
// standing on the wave's island cells and sails those cells in from 100 units out along
// +z so that they dock when the countdown ends. The wave's size follows the wave number
// and the size of our army. It keeps the living and the fallen enemies; a second after
// the last one falls it ends the war as won and opens the wave's chest. After a defeat it
// removes every enemy and closes the wave's cells again. The waves of the endless tide,
// past the fourth, sail in on the fourth wave's rafts with their size and health rules
// carried on; a lost one leaves those rafts docked, land won before.
class EnemyController : public ComponentOf<EnemyController>,
                        public WaveHooks,
                        public EnemySideHooks,
                        public WaveShipping {
public:
    static EnemyController* Instance;
    EnemyController() = default;
    EnemyController(const EnemyController&) = default;
    ~EnemyController() override;

    // Set in the scene. Each cell carries a GroundCell; the enemies stand under its first
    // child.
    const SceneObject* _enemyPrefab = nullptr;
    std::vector<SceneObject*> _firstWaveIslandCells;
    std::vector<SceneObject*> _secondWaveIslandCells;
    std::vector<SceneObject*> _thirdWaveIslandCells;
    std::vector<SceneObject*> _fourthWaveIslandCells;
    // By wave number; the tide's waves take the last.
    std::vector<float> _timerValues;
    std::vector<RewardChest*> _rewardChests;
    WaveTimerCanvas* _waveTimer = nullptr;

    // From the call of a wave until its war starts.
    bool IsTimerActivated = false;

    void OnCreated() override;
    void OnFirstFrame() override;

    void StartCountTimer() override;
    void SpawnAndShipEnemies(float time) override;
    void StartFight() override;
    void EnemyIsDead(Soldier& enemy) override;
    void StopFight() override;
    void ClearArmyAfterDefeat() override;
    void CancelLastAttack() override;
    bool CountdownRunning() const override { return IsTimerActivated; }
    const std::vector<SceneObject*>* ComingWaveCells() const override { return CellsOf(Wave()); }

    // In spawn order; the fallen in the order they fell.
    const std::vector<Ref<Soldier>>& CurrentEnemyList() const override { return _currentEnemyList; }
    const std::vector<Ref<Soldier>>& DeadEnemyList() const { return _deadEnemyList; }
    // The chest a wave leaves; the tide's waves bring the fourth wave's back.
    RewardChest* ChestOf(int wave) const;

private:
    void CallFinishWar();
    // The cells of a wave; none past the fourth.
    const std::vector<SceneObject*>* CellsOf(int wave) const;
    // The wave whose rafts and chest a wave sails with: its own, or in the tide the fourth's.
    static int RaftWave(int wave);
    int Wave() const;

    std::vector<Ref<Soldier>> _currentEnemyList;
    std::vector<Ref<Soldier>> _deadEnemyList;
};
} // namespace isle
