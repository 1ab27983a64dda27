#pragma once
#include <string>
#include <vector>

#include "game/core/controller_hooks.h"
#include "platform/core/component.h"
#include "platform/core/component_instance.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class Collider;
class HealthbarView;
class ParticleEffect;
class RigidBody;
class SceneObject;
class Transform;

// The character the user steers: walks along its facing and turns smoothly towards the
// drag, keeps lists of the zones it stands in and tells their owners, shows the tool for
// what it stands next to, and fights, dies and is restored in a war.
class Player : public ComponentOf<Player>, public PlayerHooks, public InstanceOf<Player> {
public:
    enum class States { Walk = 0, Idle = 1 };
    Player() = default;
    Player(const Player&) = default;

    // Set in the scene. The body's velocity is forward × physics step × this.
    float _movementSpeed = 250;
    // Base damage of a blow on an enemy.
    float Damage = 1;
    // Its scene value is the start health.
    float Health = 10;
    bool IsAlive = true;
    // An aiming point placed in the drag direction to work out the facing.
    Transform* _playerPointer = nullptr;
    RigidBody* _rigidbody = nullptr;
    Animator* _animator = nullptr;
    HealthbarView* _healthbar = nullptr;
    SceneObject* _pickaxe = nullptr;
    SceneObject* _axe = nullptr;
    SceneObject* _sword = nullptr;
    SceneObject* _hand = nullptr;
    // Their objects are tagged "Tool"; open only in the hit rhythm.
    std::vector<Collider*> _toolsColliders;
    ParticleEffect* _levelUpFx = nullptr;
    States State = States::Idle;

    void OnCreated() override { TakeInstance(this); }
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEntered(Collider& other) override;
    void OnTriggerLeft(Collider& other) override;

    void StartMovePlayer() override;
    void MovePlayer(Vec3 delta) override;
    void FinishMovePlayer() override;
    void EnableHitColliders();
    void DisableHitColliders();
    void RemoveActiveObject(SceneObject* obj);
    void StartFight() override;
    void GetDamage(float damage);
    void StopFight() override;
    void RestoreAfterDeath() override;
    void ShowUpgradeFX();

    float TargetAngleY() const { return _targetAngleY; }
    Vec3 StartPosition() const { return _startPosition; }
    const std::vector<SceneObject*>& ActiveHitObjects() const { return _activeHitObjectsList; }
    float StartHealth() const { return _startHealth; }
    const std::vector<SceneObject*>& ActiveBuildingProccesses() const { return _activeBuildingProccessList; }
    const std::vector<SceneObject*>& ActiveIslandProccesses() const { return _activeIslandProccessList; }
    const std::vector<SceneObject*>& BuildInteractions() const { return _buildInteractionList; }
    // Names of the tools in the hand now: "axe", "pickaxe", "sword", "hand".
    std::vector<std::string> ShownTools() const;

private:
    void ShowToolLater(SceneObject* tool);
    void HideTools();
    void ForgetHitTarget(SceneObject* obj);
    bool StillTouches(const Collider& zone) const;

    Vec3 _startPosition{0, 0, 0};
    float _targetAngleY = 0;
    float _rotateSpeedKoef = 0.3f;
    float _startHealth = 0;
    std::vector<SceneObject*> _activeHitObjectsList;
    std::vector<SceneObject*> _activeBuildingProccessList;
    std::vector<SceneObject*> _activeIslandProccessList;
    std::vector<SceneObject*> _buildInteractionList;
    // Tools waiting to be shown; hiding the tools drops them, so a target left within the
    // delay does not leave a tool in the hand.
    std::vector<RoutineHandle> _pendingTools;
};
} // namespace isle
