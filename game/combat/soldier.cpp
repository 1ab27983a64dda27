/*
 * Runs a unit's fight as a chain of delayed calls steered by MoveType, which CheckAction reads
 * afresh at each call. Once in reach, CheckAction starts the swing and hands over to MakeDamage,
 * which lands the blow or finds a new target and then hands back. One of the two Initialize
 * methods must come first, since it sets the health that the bar's fraction is measured against
 * and clears a death left from an earlier life. StartFight then picks the first target, and
 * GetDamage can turn any state into Die, where pending calls do no more fighting.
 */
#include "game/combat/soldier.h"

#include <cmath>
#include <string>

#include "game/combat/army_controller.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "game/combat/enemy_side.h"
#include "game/combat/flying_arrow.h"
#include "game/combat/healthbar.h"
#include "game/combat/nearest_target.h"
#include "game/core/game_controller.h"
#include "game/core/upgrade_abilities.h"
#include "game/motion/vesk_library.h"
#include "game/player/haptic_manager.h"
#include "game/player/player.h"
#include "game/player/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/support/log.h"

namespace isle {
namespace {
// The fallen turn toward the ground's dull brown before they sink.
constexpr int kFadeSteps = 10;
// Ten steps of 0.15 s make the whole fade last 1.5 s.
constexpr float kFadeStepSeconds = 0.15f;
constexpr Color kFallenColour{0.32f, 0.28f, 0.24f, 1};
constexpr float kFallenShare = 0.7f;
bool WarIsActive() {
    return GameController::Instance && GameController::Instance->IsWarActive;
}

// Left without the root, so whatever it is compared with must be a square as well.
float SquaredDistance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Static, because callers keep a reference to the list after the call returns. An empty list leads
// to index -1, the same as an army with nobody to fight.
const std::vector<Ref<Soldier>>& NoEnemies() {
    static const std::vector<Ref<Soldier>> none;
    return none;
}
} // namespace

void Soldier::OnFirstFrame() {
    const bool warrior = Type == ResourceType::Warrior, archer = Type == ResourceType::Archer;
    if (_sword) _sword->SetActive(warrior);
    if (_shield) _shield->SetActive(warrior);
    if (_bow) _bow->SetActive(archer);
    if (_bowQuvier) _bowQuvier->SetActive(archer);
    // These reaches are squared distances: 90 is about 9.5 units and 10 about 3.2. A unit of
    // another type keeps the field's default of 10.
    if (archer)
        _attackDistance = 90;
    else if (warrior)
        _attackDistance = 10;
}

// A copy must point at its own parts rather than at those it was cloned from, so a new pointer to
// a child part belongs in this list. _arrowPrefab is left out on purpose of sharing: copies shoot
// from the same prefab.
void Soldier::RemapReferences(const CloneMap& map) {
    map.Remap(_agent);
    map.Remap(_animator);
    map.Remap(_healthbar);
    map.Remap(_lifeCollider);
    map.Remap(_fxImpactDamage);
    map.Remap(_sword);
    map.Remap(_shield);
    map.Remap(_bow);
    map.Remap(_bowQuvier);
    map.Remap(_arrow);
    map.Remap(_currentTarget);
    map.Remap(_currentTargetSoldier);
    map.Remap(_currentTargetTower);
    map.Remap(_currentTargetWall);
    map.Remap(_currentTargetEnemy);
}

void Soldier::SetWalk(bool walk) {
    if (_animator) _animator->SetBool("Walk", walk);
}

// Both flags are set together so that neither stays on when the other is chosen.
void Soldier::SetAttackFlags(bool attack, bool attackArcher) {
    if (!_animator) return;
    _animator->SetBool("Attack", attack);
    _animator->SetBool("AttackArcher", attackArcher);
}

void Soldier::EnableAgent(bool on) {
    if (_agent) _agent->enabled = on;
}

void Soldier::WalkTo(Vec3 destination) {
    if (_agent) _agent->SetDestination(destination);
}

float Soldier::SquaredDistanceTo(Vec3 point) const {
    return SquaredDistance(GetTransform().Position(), point);
}

void Soldier::TurnToRest() {
    StartRoutine(VeskLibrary::RotateEuler(&GetTransform(), Vec3{0, 0, 0}, 0.5f));
}

// Leaves _currentTarget alone: the caller sets or resets it, and SetNewTarget even sets it before
// calling this for the character.
void Soldier::ClearTargets() {
    _currentTargetSoldier.Reset();
    _currentTargetTower.Reset();
    _currentTargetWall.Reset();
    _currentTargetEnemy.Reset();
}

void Soldier::InitializeSoldierBehaviour(Vec3 idlePos, float health) {
    // Drops a Die left from an earlier life; with it StartFight would report a death instead of
    // fighting.
    MoveType = MovementType::Idle;
    EnableAgent(true);
    SetWalk(true);
    Health = _startHealth = health;
    IsAlive = true;
    if (_healthbar) {
        _healthbar->UpdateValue(1);
        // Hidden after the update, because hiding stops the pop that UpdateValue has just started.
        _healthbar->HideHealthbar();
    }
    // Kept before the war branch returns: a soldier who joins a war at once still needs this point
    // to walk home to afterwards.
    _destinationPos = idlePos;
    if (WarIsActive()) {
        StartFight();
        return;
    }
    WalkTo(idlePos);
    MoveType = MovementType::Move;
    INVOKE(CheckAction, 1);
}

void Soldier::InitializeEnemyBehaviour(float health) {
    Health = _startHealth = health;
    // SetNewTarget only ever raises this flag, so a reused enemy has to have it lowered here. No
    // check is scheduled and the agent is not touched: the enemy does nothing until StartFight.
    _isAttackingPlayer = false;
    IsAlive = true;
    MoveType = MovementType::Idle;
    if (_healthbar) {
        _healthbar->UpdateValue(1);
        _healthbar->HideHealthbar();
    }
}

void Soldier::StartFight() {
    if (MoveType == MovementType::Die) {
        if (!IsEnemy) ReportDead();
        return;
    }
    GetTransform().SetParent(nullptr);
    // Set before the search, because SetNewTarget changes it to Idle when nothing is found, and
    // that must stand.
    MoveType = MovementType::GoToTarget;
    // Death switches this collider off, so each fight switches it on again.
    if (_lifeCollider) _lifeCollider->SetEnabled(true);
    if (SetNewTarget()) {
        EnableAgent(true);
        WalkTo(_currentTarget->Position());
        SetWalk(true);
        SetAttackFlags(false, false);
        if (_healthbar) {
            _healthbar->UpdateValue(1);
            _healthbar->ShowHealthbar();
        }
    }
    // Scheduled even without a target: the state is then Idle, and the check turns the unit to
    // rest and ends the chain.
    INVOKE(CheckAction, 0.5f);
}

void Soldier::FinishWarAndReturnToDefault(float health) {
    EnableAgent(true);
    SetWalk(true);
    if (_healthbar) _healthbar->HideHealthbar();
    Health = _startHealth = health;
    IsAlive = true;
    WalkTo(_destinationPos);
    // A check still pending from the fight reads this state too, and so follows the walk home.
    MoveType = MovementType::Move;
    INVOKE(CheckAction, 1);
}

// The index does not say which list it belongs to; SetNewTarget must go through the lists in the
// same order to read it. -1 means there is no one to go for.
int Soldier::GetClosestNum() const {
    const Vec3 at = GetTransform().Position();
    if (!IsEnemy) {
        const auto& enemies =
            ArmyController::Instance ? ArmyController::Instance->CurrentEnemyList() : NoEnemies();
        return NearestIndex(enemies, at);
    }
    ArmyController* army = ArmyController::Instance;
    if (!army) return -1;
    // The kind of target comes before distance: with a wall 20 units away and a warrior 2 units
    // away, the wall is chosen.
    if (!army->WallList.empty()) return NearestIndex(army->WallList, at);
    if (!army->WarriorList.empty()) return NearestIndex(army->WarriorList, at);
    if (!army->ArchersList.empty()) return NearestIndex(army->ArchersList, at);
    if (!army->TowersList.empty()) return NearestIndex(army->TowersList, at);
    return -1;
}

// On true, _currentTarget is set and callers use it without a check. On false the unit is either
// dead, with its targets untouched, or has been made Idle with none.
bool Soldier::SetNewTarget() {
    if (MoveType == MovementType::Die) return false;
    const int i = GetClosestNum();
    if (i < 0) {
        if (IsEnemy) {
            // Stays raised until InitializeEnemyBehaviour. While it is up, MakeDamage strikes the
            // character and skips its search for a new target.
            _isAttackingPlayer = true;
            if (Player::Instance && Player::Instance->IsAlive) {
                _currentTarget = &Player::Instance->GetTransform();
                ClearTargets();
                return true;
            }
        }
        _currentTarget.Reset();
        ClearTargets();
        MoveType = MovementType::Idle;
        SetWalk(false);
        SetAttackFlags(false, false);
        return false;
    }
    ClearTargets();
    if (!IsEnemy) {
        // An index of 0 or more proves that the controller exists and the entry still stands,
        // since NearestIndex passes over those that are gone.
        Soldier* enemy = ArmyController::Instance->CurrentEnemyList()[i].Get();
        _currentTargetEnemy = enemy;
        _currentTarget = &enemy->GetTransform();
        return true;
    }
    ArmyController& army = *ArmyController::Instance;
    // Same order as in GetClosestNum, so that the index meets the list it was counted in. The
    // final branch needs no test: with the first three lists empty, the index can only be a
    // tower's.
    if (!army.WallList.empty()) {
        DefenseWall* wall = army.WallList[i].Get();
        _currentTargetWall = wall;
        _currentTarget = &wall->GetTransform();
    } else if (!army.WarriorList.empty()) {
        Soldier* soldier = army.WarriorList[i].Get();
        _currentTargetSoldier = soldier;
        _currentTarget = &soldier->GetTransform();
    } else if (!army.ArchersList.empty()) {
        Soldier* soldier = army.ArchersList[i].Get();
        _currentTargetSoldier = soldier;
        _currentTarget = &soldier->GetTransform();
    } else {
        DefenseTower* tower = army.TowersList[i].Get();
        _currentTargetTower = tower;
        _currentTarget = &tower->GetTransform();
    }
    return true;
}

// Each pass leaves at most one follow-up call, either to itself or to MakeDamage. A branch that
// returns without one ends the chain, and a later StartFight or walk home has to begin a new one.
void Soldier::CheckAction() {
    switch (MoveType) {
    case MovementType::Idle:
        if (Object().ActiveInHierarchy()) TurnToRest();
        return;
    case MovementType::Move:
        if (SquaredDistanceTo(_destinationPos) < 1) {
            EnableAgent(false);
            MoveType = MovementType::Idle;
            SetWalk(false);
            SetAttackFlags(false, false);
            TurnToRest();
            return;
        }
        INVOKE(CheckAction, 0.2f);
        return;
    case MovementType::GoToTarget: {
        Transform* target = _currentTarget.Get();
        EnableAgent(true);
        // Sent again at each check, since the target may have moved in the last 0.2 s.
        if (target) WalkTo(target->Position());
        if (target && SquaredDistanceTo(target->Position()) < _attackDistance) {
            EnableAgent(false);
            MoveType = MovementType::Attack;
            // Called directly so that the swing starts now instead of at the next check.
            CheckAction();
            return;
        }
        INVOKE(CheckAction, 0.2f);
        return;
    }
    // An attack begins inside the reach but goes on up to 1.2 times it, so small shifts do not
    // flip the unit between walking and striking. For a squared reach of 10 the limit is 12, or
    // about 3.2 units to start and 3.5 to keep on.
    case MovementType::Attack: {
        Transform* target = _currentTarget.Get();
        // A target gone from the scene counts as out of reach: walk on and look again.
        if (target && SquaredDistanceTo(target->Position()) < 1.2f * _attackDistance) {
            // With the character dead there is nothing left to strike, so the chain ends here.
            if (_isAttackingPlayer && !(Player::Instance && Player::Instance->IsAlive)) {
                SetAttackFlags(false, false);
                return;
            }
            const bool warrior = Type == ResourceType::Warrior;
            SetAttackFlags(warrior, !warrior);
            SetWalk(false);
            // The blow lands this long after the swing starts. With the 0.5 s that MakeDamage
            // adds, a warrior strikes about every 1.15 s and the others about every 1.6 s.
            INVOKE(MakeDamage, warrior ? 0.65f : 1.1f);
            return;
        }
        MoveType = MovementType::GoToTarget;
        EnableAgent(true);
        if (target) WalkTo(target->Position());
        INVOKE(CheckAction, 0.2f);
        return;
    }
    case MovementType::Die:
        // GetDamage has already done all of an enemy's death. One of ours can come here through a
        // check that was pending when it fell, so ReportDead may run again for the same soldier.
        if (IsEnemy) return;
        EnableAgent(false);
        if (_animator) _animator->SetInteger("Death", GetEngine().Rand().Range(1, 3));
        SetAttackFlags(false, false);
        SetWalk(false);
        ReportDead();
        return;
    }
}

// SetNewTarget clears all four before setting one, so at most one can be standing. The character
// is not among them: this is true for an enemy that attacks the character, and MakeDamage has to
// allow for that.
bool Soldier::TargetIsGone() const {
    auto standing = [](auto* target) { return target && target->IsAlive; };
    return !standing(_currentTargetEnemy.Get()) && !standing(_currentTargetSoldier.Get()) &&
           !standing(_currentTargetTower.Get()) && !standing(_currentTargetWall.Get());
}

void Soldier::MakeDamage() {
    // The blow was scheduled when the swing began, and its owner may have fallen since.
    if (MoveType == MovementType::Die) return;
    if (TargetIsGone() && !(IsEnemy && _isAttackingPlayer)) {
        // The target fell during the swing, so this blow is dropped. As in StartFight, the state
        // is set before the search so that an Idle from a failed one is kept.
        MoveType = MovementType::GoToTarget;
        if (SetNewTarget()) {
            EnableAgent(true);
            WalkTo(_currentTarget->Position());
            SetWalk(true);
            SetAttackFlags(false, false);
        }
        INVOKE(CheckAction, 0.5f);
        return;
    }
    // The point where the struck soldier shows its impact effect; a unit without a sword uses its
    // own position.
    const Vec3 blowAt = _sword ? _sword->transform.Position() : GetTransform().Position();
    SoundManager* sound = SoundManager::Instance;
    if (!IsEnemy) {
        if (Type == ResourceType::Warrior) {
            if (Soldier* enemy = _currentTargetEnemy.Get()) enemy->GetDamage(1, blowAt, false);
            if (sound) sound->SwordFight();
        } else {
            SpawnArrowAndSendToEnemy(_currentTargetEnemy.Get());
            if (sound) sound->BowRelease();
        }
    } else if (_isAttackingPlayer) {
        if (Player::Instance && Player::Instance->IsAlive)
            Player::Instance->GetDamage(1);
        else
            SetAttackFlags(false, false);
    } else {
        // Only the one kind that SetNewTarget chose is set, so a single blow lands.
        if (Soldier* soldier = _currentTargetSoldier.Get()) soldier->GetDamage(1, blowAt, false);
        if (DefenseTower* tower = _currentTargetTower.Get()) tower->GetDamage(1, blowAt);
        if (DefenseWall* wall = _currentTargetWall.Get()) wall->GetDamage(1, blowAt);
        if (sound) sound->SwordFight();
    }
    INVOKE(CheckAction, 0.5f);
}

void Soldier::DisableDamageImpact() {
    if (_animator) _animator->SetBool("DamageImpact", false);
}

void Soldier::SpawnArrowAndSendToEnemy(Soldier* target) {
    if (!_arrowPrefab || !target) return;
    // Without an arrow on the bow, the shot leaves from 1.4 units above the unit's own position.
    const Vec3 from = _arrow ? _arrow->transform.Position() : GetTransform().Position() + Vec3{0, 1.4f, 0};
    SceneObject* copy = GetEngine().GetPool().Spawn(*_arrowPrefab);
    copy->transform.SetPosition(from);
    if (auto* arrow = copy->GetComponent<FlyingArrow>()) arrow->StartFlyToTarget(target, 1);
}

void Soldier::ReportDead() {
    if (ArmyController::Instance) ArmyController::Instance->SoldierIsDead(this, Type);
}

void Soldier::FadeStep() {
    // Stops a step left pending from an earlier life: RestoreLook sets the count to zero, and a
    // revived unit is no longer in Die.
    if (_fadeStepsLeft <= 0 || MoveType != MovementType::Die) return;
    --_fadeStepsLeft;
    const float t = 1.0f - static_cast<float>(_fadeStepsLeft) / kFadeSteps;
    for (auto& [renderer, living] : _livingLook) {
        // Mixed from the stored living colour, not the current one, so the steps do not add up.
        // The first step has t = 0.1 and a share of 0.07, the last t = 1 and 0.7. Alpha stays as
        // it was in life.
        const Color faded = glm::mix(living, kFallenColour, kFallenShare * t);
        renderer->MainMaterial().color = Color{faded.r, faded.g, faded.b, living.a};
    }
    if (_fadeStepsLeft > 0) INVOKE(FadeStep, kFadeStepSeconds);
}

void Soldier::RestoreLook() {
    for (auto& [renderer, living] : _livingLook)
        renderer->MainMaterial().color = living;
    // The empty list and the zero count together let GetDamage record the colours and start a fade
    // at the next death.
    _livingLook.clear();
    _fadeStepsLeft = 0;
}

void Soldier::OnTakenFromPool() {
    RestoreLook();
}

void Soldier::GetDamage(float damage, Vec3 damagePos, bool byPlayer) {
    // Hits on the fallen are dropped, so the steps of dying below run once for each life.
    if (MoveType == MovementType::Die) return;
    Health -= damage;
    if (_fxImpactDamage) {
        _fxImpactDamage->GetTransform().SetPosition(damagePos);
        _fxImpactDamage->Play();
    }
    if (Health <= 0) {
        // The state changes before the death is reported, so whoever hears of it already sees this
        // unit as dead.
        IsAlive = false;
        MoveType = MovementType::Die;
        if (_healthbar) _healthbar->HideHealthbar();
        if (_animator) _animator->SetInteger("Death", GetEngine().Rand().Range(1, 3));
        SetAttackFlags(false, false);
        SetWalk(false);
        EnableAgent(false);
        if (_lifeCollider) _lifeCollider->SetEnabled(false);
        // Colours are recorded only when none are held; otherwise a second death could store faded
        // colours as the living ones.
        if (_fadeStepsLeft == 0 && _livingLook.empty()) {
            for (MeshRenderer* r : Object().GetComponentsInChildren<MeshRenderer>())
                _livingLook.push_back({r, r->MainMaterial().color});
            _fadeStepsLeft = kFadeSteps;
            INVOKE(FadeStep, kFadeStepSeconds);
        }
        if (IsEnemy) {
            if (ArmyController::Instance && ArmyController::Instance->Enemies)
                ArmyController::Instance->Enemies->EnemyIsDead(*this);
            if (Player::Instance) Player::Instance->RemoveActiveObject(&Object());
        } else {
            ReportDead();
            Log(std::string("Наш ") + ResourceTypeName(Type) + " погиб");
        }
        return;
    }
    if (byPlayer) {
        const Vec3 p = GetTransform().Position();
        // The direction towards the blow, level with the ground so that the push neither lifts nor
        // sinks the unit. A blow from (3, 0, 4) against a unit at the origin gives (0.6, 0, 0.8),
        // and the push ends at (-0.9, 0, -1.2).
        Vec3 d{damagePos.x - p.x, 0, damagePos.z - p.z};
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        // A blow from exactly the unit's own spot has no direction; zero avoids a division by zero
        // and leaves it in place.
        d = length > 0 ? d / length : Vec3{0, 0, 0};
        // Never off the ground: a raider knocked past the island's edge stands where no one
        // reaches it, and its war never ends.
        const Vec3 to = p - 1.5f * d;
        const float radius = _agent ? _agent->radius : 0;
        if (GetEngine().Navigation().LineWalkable(p, to, radius))
            StartRoutine(VeskLibrary::SmoothMovement(&GetTransform(), to, 0.2f));
    }
    if (_animator) _animator->SetBool("DamageImpact", true);
    // Only a hit that was survived gets here, so the fraction is above zero: 5 health less a blow
    // of 1 shows 0.8.
    if (_healthbar) _healthbar->UpdateValue(Health / _startHealth);
    INVOKE(DisableDamageImpact, 0.1f);
}

void Soldier::OnTriggerEntered(Collider& other) {
    if (!IsEnemy || other.Object().tag != "Tool") return;
    Player* player = Player::Instance;
    if (!player) return;
    const int sword = GameController::Instance
                          ? GameController::Instance->Data.PlayerLevels[Index(UpgradePlayerAbilities::Sword)]
                          : 0;
    // Each sword level adds one point: a base of 2 at level 3 deals 5. Passing true asks for the
    // push away from the tool.
    GetDamage(player->Damage + static_cast<float>(sword), other.GetTransform().Position(), true);
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->SwordFight();
}
} // namespace isle
