#include "game/combat/enemy_controller.h"

#include <algorithm>

#include "game/combat/reward_chest.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/motion/vesk_library.h"
#include "game/player/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr size_t kListRoom = 20;
// The wave's cells set out this far along +z.
constexpr float kSailDistance = 100;
constexpr float kSpread = 3;
constexpr float kFinishDelay = 1;
// The fallen sink this deep over 3 s after 3 s, and go back to the pool after 6.1 s.
constexpr float kSinkDepth = 2;
constexpr float kSinkDelay = 3;
constexpr float kSinkTime = 3;
constexpr float kReturnDelay = 6.1f;
// The last wave with rafts of its own; the tide sails on its rafts.
constexpr int kLastRaftWave = 3;
} // namespace

EnemyController* EnemyController::Instance = nullptr;

// A copy that is not the registered one may be destroyed without unhooking the live controller.
EnemyController::~EnemyController() {
    if (Instance == this) Instance = nullptr;
}

void EnemyController::OnCreated() {
    Instance = this;
}

void EnemyController::OnFirstFrame() {
    _currentEnemyList.clear();
    _deadEnemyList.clear();
    _currentEnemyList.reserve(kListRoom);
    _deadEnemyList.reserve(kListRoom);
}

int EnemyController::Wave() const {
    return GameController::Instance ? GameController::Instance->Data.Wave : 0;
}

// Null outside waves 0 to 3, so callers test the result before walking the cells.
const std::vector<SceneObject*>* EnemyController::CellsOf(int wave) const {
    switch (wave) {
    case 0:
        return &_firstWaveIslandCells;
    case 1:
        return &_secondWaveIslandCells;
    case 2:
        return &_thirdWaveIslandCells;
    case 3:
        return &_fourthWaveIslandCells;
    default:
        return nullptr;
    }
}

int EnemyController::RaftWave(int wave) {
    return std::min(wave, kLastRaftWave);
}

RewardChest* EnemyController::ChestOf(int wave) const {
    wave = RaftWave(wave);
    return wave >= 0 && wave < static_cast<int>(_rewardChests.size()) ? _rewardChests[wave] : nullptr;
}

void EnemyController::StartCountTimer() {
    // A wave that already counts down is not called twice.
    if (IsTimerActivated || !_waveTimer) return;
    const int wave = Wave();
    if (wave < 0 || _timerValues.empty()) return;
    // The play-throughs time the building phases up to this line.
    Log("CallWave wave " + std::to_string(wave));
    _waveTimer->InitTimerCounter(
        _timerValues[std::min<size_t>(static_cast<size_t>(wave), _timerValues.size() - 1)]);
    _waveTimer->ShowTimerPanel();
    _waveTimer->StartTimer();
    IsTimerActivated = true;
}

void EnemyController::SpawnAndShipEnemies(float time) {
    const int wave = Wave();
    const ArmyHooks* army = GameController::Instance ? GameController::Instance->Army : nullptr;
    // One enemy per warrior, archer and wall, two per tower, and never fewer than the
    // wave's minimum. The tide goes on by the same rules: the fifth wave (index 4) brings
    // at least 15 raiders of 9.8 health, the sixth 18 of 12, each wave 3 more, 2.2 stronger.
    int n =
        army ? army->WarriorCount() + army->ArcherCount() + 2 * army->TowerCount() + army->WallCount() : 0;
    n = std::max(n, 3 * wave + 3);
    const bool tide = wave > kLastRaftWave;
    const std::vector<SceneObject*>* cells = CellsOf(RaftWave(wave));
    Random& random = GetEngine().Rand();
    for (int i = 0; i < n && _enemyPrefab; ++i) {
        Transform* deck = nullptr;
        if (cells && !cells->empty()) {
            Transform& cell = (*cells)[random.Range(0, static_cast<int>(cells->size()))]->transform;
            deck = cell.ChildCount() > 0 ? cell.Child(0) : &cell;
        }
        SceneObject* enemy = GetEngine().GetPool().Spawn(*_enemyPrefab, deck);
        const float x = random.Range(-kSpread, kSpread);
        const float z = random.Range(-kSpread, kSpread);
        enemy->transform.SetLocalPosition({x, 0, z});
        const Vec3 euler = enemy->transform.EulerAngles();
        enemy->transform.SetEulerAngles({euler.x, euler.y + 180, euler.z});
        Soldier* soldier = enemy->GetComponent<Soldier>();
        // It rides on its cell until the war; a copy back from an earlier war still has
        // its agent on.
        if (soldier->_agent) soldier->_agent->enabled = false;
        soldier->InitializeEnemyBehaviour(2.2f * static_cast<float>(wave) + 1);
        _currentEnemyList.push_back(soldier);
    }
    if (cells) {
        for (SceneObject* cell : *cells) {
            GroundCell* ground = cell->GetComponent<GroundCell>();
            // The tide's rafts are land since the fourth wave: they put out to sea first.
            if (tide) ground->CloseEnemyCell();
            ground->OpenEnemyCell();
            ground->EnableFloating(time);
            const Vec3 dock = cell->transform.Position();
            cell->transform.SetPosition(dock + Vec3{0, 0, kSailDistance});
            StartRoutine(VeskLibrary::LinearMovementWithDelay(&cell->transform, dock, time, 0));
        }
    }
    if (RewardChest* chest = ChestOf(wave)) {
        // Closed whatever an earlier call of the wave left; the fourth wave's comes back with
        // every wave of the tide.
        chest->ReadyAgain();
        chest->Object().SetActive(true);
    }
}

void EnemyController::StartFight() {
    for (const Ref<Soldier>& enemy : _currentEnemyList)
        if (enemy) enemy->StartFight();
    // Lets StartCountTimer accept the next wave.
    IsTimerActivated = false;
}

void EnemyController::EnemyIsDead(Soldier& enemy) {
    const auto found = std::find(_currentEnemyList.begin(), _currentEnemyList.end(), &enemy);
    // Reported again by a check that was already on its way, it still falls once.
    if (found == _currentEnemyList.end()) return;
    _currentEnemyList.erase(found);
    _deadEnemyList.push_back(&enemy);
    // Only the fall that empties the list gets here, since a repeated report returns above; the
    // war is therefore finished once.
    if (_currentEnemyList.empty()) INVOKE(CallFinishWar, kFinishDelay);
}

void EnemyController::CallFinishWar() {
    // The last raiders fell after the character did: the war is lost, and stays lost.
    if (GameController* game = GameController::Instance) {
        if (!game->IsWarActive || game->WarIsDecided()) return;
        game->FinishWar();
    }
    if (RewardChest* chest = ChestOf(Wave())) chest->OpenChest();
    if (SoundManager::Instance) SoundManager::Instance->WinSound();
}

// Handles the bodies only; returning living enemies to the pool is the work of
// ClearArmyAfterDefeat.
void EnemyController::StopFight() {
    _currentEnemyList.clear();
    for (const Ref<Soldier>& enemy : _deadEnemyList) {
        if (!enemy) continue;
        // StartFight took the enemy off its cell, so without a parent its world position also
        // serves as the local target of the sinking.
        Transform* body = &enemy->GetTransform();
        StartRoutine(VeskLibrary::LocalLinearMovementWithDelay(
            body, body->Position() - Vec3{0, kSinkDepth, 0}, kSinkTime, kSinkDelay));
        GetEngine().GetPool().ReturnAfter(&enemy->Object(), kReturnDelay);
    }
    _deadEnemyList.clear();
}

void EnemyController::ClearArmyAfterDefeat() {
    for (const auto* list : {&_currentEnemyList, &_deadEnemyList})
        for (const Ref<Soldier>& enemy : *list)
            if (enemy) GetEngine().GetPool().Return(&enemy->Object());
    if (RewardChest* chest = ChestOf(Wave())) chest->Object().SetActive(false);
    _currentEnemyList.clear();
    _deadEnemyList.clear();
}

// Needs the wave number of the lost attack. The save comes last so that it runs with the cells
// already closed.
void EnemyController::CancelLastAttack() {
    // A lost tide wave's rafts stay docked: they were won with the fourth wave.
    if (const std::vector<SceneObject*>* cells = CellsOf(Wave()))
        for (SceneObject* cell : *cells)
            cell->GetComponent<GroundCell>()->CloseEnemyCell();
    if (GroundController::Instance) GroundController::Instance->SaveData();
}
} // namespace isle
