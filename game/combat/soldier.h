#pragma once
#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <utility>
#include <vector>

namespace isle {
class MeshRenderer;
class Animator;
class Collider;
class DefenseTower;
class DefenseWall;
class Healthbar;
class NavAgent;
class ParticleEffect;
class SceneObject;
class Transform;

enum class MovementType { Idle = 0, Move = 1, GoToTarget = 2, Attack = 3, Die = 4 };

// Every fighting unit: our warriors and archers and the wave's enemies, told apart by Type
// and IsEnemy. Walks the navigation grid, picks the nearest target by a fixed priority
// (enemies: walls, then warriors, archers, towers, then the character), walks up to it,
// strikes or shoots at a fixed rhythm, takes hits, dies, and after a war walks home.
//
// Nothing runs per frame: decisions are made in CheckAction, which schedules itself again
// by name (0.2 s while walking, 0.5 s after a strike). A pending re-check is never
// cancelled, so a call that starts a new chain while one is pending runs both.
class Soldier : public ComponentOf<Soldier> {
public:
    Soldier() = default;
    Soldier(const Soldier&) = default;

    // Set in the template.
    ResourceType Type = ResourceType::Warrior;
    MovementType MoveType = MovementType::Idle;
    bool IsEnemy = false;
    NavAgent* _agent = nullptr;
    Animator* _animator = nullptr;
    Healthbar* _healthbar = nullptr;
    Collider* _lifeCollider = nullptr;
    ParticleEffect* _fxImpactDamage = nullptr;
    // Equipment, shown by type on the first frame; a blow lands where the sword is.
    SceneObject* _sword = nullptr;
    SceneObject* _shield = nullptr;
    SceneObject* _bow = nullptr;
    SceneObject* _bowQuvier = nullptr;
    // The arrow on the bow: a shot starts where it is.
    SceneObject* _arrow = nullptr;
    const SceneObject* _arrowPrefab = nullptr;

    float Health = 0;
    bool IsAlive = false;

    void OnFirstFrame() override;
    void OnTriggerEntered(Collider& other) override;
    void RemapReferences(const CloneMap& map) override;
    // A copy back from the pool wears its living colours again.
    void OnTakenFromPool() override;

    // One of ours comes alive with its idle point and full health; walks there, or joins
    // a running war at once.
    void InitializeSoldierBehaviour(Vec3 idlePos, float health);
    // An enemy comes alive and waits for the war, riding on its island cell.
    void InitializeEnemyBehaviour(float health);
    void StartFight();
    // Heals fully and walks back to the idle point.
    void FinishWarAndReturnToDefault(float health);
    void GetDamage(float damage, Vec3 damagePos, bool byPlayer);

    float AttackDistance() const { return _attackDistance; }
    float StartHealth() const { return _startHealth; }
    Vec3 DestinationPos() const { return _destinationPos; }
    bool IsAttackingPlayer() const { return _isAttackingPlayer; }
    // What it walks to and strikes; null when nothing.
    Transform* CurrentTarget() const { return _currentTarget.Get(); }

private:
    // The fallen lose their colour over a second and a half, a step at a time.
    void FadeStep();
    void RestoreLook();
    std::vector<std::pair<MeshRenderer*, Color>> _livingLook;
    int _fadeStepsLeft = 0;

    void CheckAction();
    void MakeDamage();
    void DisableDamageImpact();
    bool SetNewTarget();
    int GetClosestNum() const;
    void SpawnArrowAndSendToEnemy(Soldier* target);

    void TurnToRest();
    void ClearTargets();
    bool TargetIsGone() const;
    void SetAttackFlags(bool attack, bool attackArcher);
    void SetWalk(bool walk);
    void EnableAgent(bool on);
    void WalkTo(Vec3 destination);
    float SquaredDistanceTo(Vec3 point) const;
    void ReportDead();

    Ref<Transform> _currentTarget;
    Ref<Soldier> _currentTargetSoldier;
    Ref<DefenseTower> _currentTargetTower;
    Ref<DefenseWall> _currentTargetWall;
    Ref<Soldier> _currentTargetEnemy;
    Vec3 _destinationPos{0, 0, 0};
    float _attackDistance = 10;
    bool _isAttackingPlayer = false;
    float _startHealth = 0;
};
} // namespace isle
