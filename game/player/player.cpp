/*
 * Runs the player character: movement, tools, zones, health, death and return. Movement calls set
 * a target angle and a velocity, and the per-frame step turns the body towards that angle. Trigger
 * entries are sorted by tag into four lists, which decide when hitting starts and stops and which
 * zone owners are told of arrival and departure. Each owner told on entry must be told on exit, so
 * leaving a trigger and returning from death both work from those lists. The first frame must come
 * first: it records the start health and position.
 */
#include "game/player/player.h"

#include <algorithm>
#include <string_view>

#include "game/core/game_controller.h"
#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "game/player/camera_control.h"
#include "game/player/game_ui.h"
#include "game/player/healthbar_view.h"
#include "game/player/zone_owners.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace isle {
namespace {
constexpr float kToolShowDelay = 0.25f;
// Zones the character already stood in when the game began do not count.
constexpr double kTriggersIgnoredUntil = 1;
constexpr size_t kListRoom = 5;

bool IsHitTargetTag(std::string_view tag) {
    return tag == "Wood" || tag == "Stone" || tag == "Apple" || tag == "Ore" || tag == "Enemy";
}

// The nearest owner of this kind on the zone's object or one of its parents.
template <class Owner> Owner* ZoneOwner(SceneObject& zone) {
    // Starts at the zone's own object and climbs parent by parent, so the closest match wins. The
    // result is null when no ancestor has such an owner, and callers must check for that.
    for (Transform* t = &zone.transform; t; t = t->Parent())
        for (const auto& c : t->Object().Components())
            if (auto* owner = dynamic_cast<Owner*>(c.get())) return owner;
    return nullptr;
}

bool Contains(const std::vector<SceneObject*>& list, const SceneObject* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

// The result tells callers whether the object was listed at all. They use it to ignore exits from
// zones whose entry was never recorded.
bool Remove(std::vector<SceneObject*>& list, const SceneObject* obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void SetActive(SceneObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Every owner of a zone in the lists hears that the character left it.
void LeaveZones(const std::vector<SceneObject*>& building, const std::vector<SceneObject*>& island,
                const std::vector<SceneObject*>& interactions) {
    for (SceneObject* zone : building)
        if (auto* owner = ZoneOwner<BuildZoneOwner>(*zone)) owner->StopGettingResourcesFromPlayer();
    for (SceneObject* zone : island)
        if (auto* owner = ZoneOwner<IslandZoneOwner>(*zone)) owner->StopGettingResourcesFromPlayer();
    for (SceneObject* zone : interactions) {
        // This list mixes two kinds of zone, so the tag decides which owner interface to look for.
        if (zone->tag == "BuildInteractionZone") {
            if (auto* owner = ZoneOwner<BuildInteractionZoneOwner>(*zone)) owner->HideDeployButtons();
        } else if (auto* owner = ZoneOwner<UniversityZoneOwner>(*zone)) {
            owner->HideUpgradeMenu();
        }
    }
}
} // namespace

void Player::OnFirstFrame() {
    State = States::Idle;
    _startPosition = GetTransform().Position();
    for (auto* list : {&_activeHitObjectsList, &_activeBuildingProccessList, &_activeIslandProccessList,
                       &_buildInteractionList}) {
        list->clear();
        list->reserve(kListRoom);
    }
    _rotateSpeedKoef = 0.3f;
    // Health as set before the first frame becomes the full value that fights and the return from
    // death restore.
    _startHealth = Health;
}

void Player::OnFrame() {
    // A dead body keeps the facing it fell with.
    if (!IsAlive) return;
    Transform& t = GetTransform();
    // The factor is a share of the remaining turn per frame: with 0.3, a turn from 0 to 90 degrees
    // reaches 27 after one frame and 45.9 after two.
    t.SetEulerAngles({0, LerpAngle(t.EulerAngles().y, _targetAngleY, _rotateSpeedKoef), 0});
}

void Player::StartMovePlayer() {
    if (!IsAlive) return;
    State = States::Walk;
    if (_animator) _animator->SetLayerWeight(1, 1);
}

void Player::MovePlayer(Vec3 delta) {
    const GameController* controller = GameController::Instance;
    if (!controller || !controller->IsGame || !IsAlive) return;
    if (_animator) _animator->SetBool("Walk", true);
    Transform& t = GetTransform();
    const Vec3 p = t.Position();
    // The drag's vertical part moves the aim along world z, and the height stays the character's
    // own: from (2, 0, 3) a drag of (0.5, 1) aims at (2.5, 0, 4).
    const Vec3 aim{p.x + delta.x, p.y, p.z + delta.y};
    if (_playerPointer) _playerPointer->SetPosition(aim);
    // The facing to turn to comes from a look at the aiming point; the turn itself is
    // the per-frame step, so the body keeps its rotation here.
    const Quat kept = t.Rotation();
    t.LookAt(aim);
    _targetAngleY = t.EulerAngles().y;
    t.SetRotation(kept);
    // Along the current facing, whatever the drag's length.
    if (_rigidbody) _rigidbody->velocity = t.Forward() * GetEngine().DeltaTime() * _movementSpeed;
}

void Player::FinishMovePlayer() {
    if (_animator) {
        _animator->SetBool("Walk", false);
        _animator->SetLayerWeight(1, 0);
    }
    State = States::Idle;
}

void Player::EnableHitColliders() {
    for (Collider* c : _toolsColliders)
        if (c) c->enabled = true;
}

void Player::DisableHitColliders() {
    for (Collider* c : _toolsColliders)
        if (c) c->enabled = false;
}

void Player::ShowToolLater(SceneObject* tool) {
    if (!tool) return;
    RoutineScheduler& routines = GetEngine().Routines();
    // Drops the handles of reveals that have finished, so the list holds only those HideTools may
    // still have to stop.
    std::erase_if(_pendingTools, [&](RoutineHandle h) { return !routines.IsRunning(h); });
    _pendingTools.push_back(StartRoutine(VeskLibrary::Activate(tool, kToolShowDelay)));
}

void Player::HideTools() {
    // Reveals still waiting are stopped before the tools are hidden; otherwise one could show its
    // tool up to 0.25 s after this call.
    for (RoutineHandle& h : _pendingTools)
        StopRoutine(h);
    _pendingTools.clear();
    for (SceneObject* tool : {_axe, _pickaxe, _sword, _hand})
        SetActive(tool, false);
}

void Player::ForgetHitTarget(SceneObject* obj) {
    // Hitting ends only when this removal empties the list. An object that was not listed changes
    // nothing, and neither does losing one target while others remain.
    if (!Remove(_activeHitObjectsList, obj) || !_activeHitObjectsList.empty()) return;
    if (_animator) _animator->SetBool("Hit", false);
    HideTools();
}

void Player::RemoveActiveObject(SceneObject* obj) {
    ForgetHitTarget(obj);
}

std::vector<std::string> Player::ShownTools() const {
    std::vector<std::string> shown;
    const std::pair<SceneObject*, const char*> tools[] = {
        {_axe, "axe"}, {_pickaxe, "pickaxe"}, {_sword, "sword"}, {_hand, "hand"}};
    // Reports what is visible now: a tool still waiting out its delay is not included.
    for (const auto& [tool, name] : tools)
        if (tool && tool->ActiveSelf()) shown.push_back(name);
    return shown;
}

void Player::OnTriggerEntered(Collider& other) {
    // Entries refused here are not listed either, so the matching exit later finds nothing to
    // remove and tells no owner.
    if (!IsAlive || GetEngine().Clock() <= kTriggersIgnoredUntil) return;
    SceneObject& zone = other.Object();
    const std::string& tag = zone.tag;
    if (IsHitTargetTag(tag)) {
        if (_animator) _animator->SetBool("Hit", true);
        if (tag == "Wood") {
            ShowToolLater(_axe);
        } else if (tag == "Stone" || tag == "Ore") {
            ShowToolLater(_pickaxe);
        } else if (tag == "Apple") {
            // The other three tools go away at once, while the hand appears after the usual delay.
            for (SceneObject* tool : {_pickaxe, _axe, _sword})
                SetActive(tool, false);
            ShowToolLater(_hand);
        } else {
            ShowToolLater(_sword);
        }
        // Several colliders of the character can enter the same target, but an exit removes one
        // entry. A duplicate would stay behind and keep the hit animation going.
        if (!Contains(_activeHitObjectsList, &zone)) _activeHitObjectsList.push_back(&zone);
    } else if (tag == "BuildProccessZone") {
        // A repeated entry stops here, before the owner is called, so the owner hears one start
        // per stay.
        if (Contains(_activeBuildingProccessList, &zone)) return;
        if (auto* owner = ZoneOwner<BuildZoneOwner>(zone)) owner->StartGettingResourcesFromPlayer();
        _activeBuildingProccessList.push_back(&zone);
    } else if (tag == "IslandProccessZone") {
        if (Contains(_activeIslandProccessList, &zone)) return;
        if (auto* owner = ZoneOwner<IslandZoneOwner>(zone)) owner->StartGettingResourcesFromPlayer();
        _activeIslandProccessList.push_back(&zone);
    } else if (tag == "BuildInteractionZone") {
        if (Contains(_buildInteractionList, &zone)) return;
        if (auto* owner = ZoneOwner<BuildInteractionZoneOwner>(zone)) owner->CheckToShowDeployButtons();
        _buildInteractionList.push_back(&zone);
    } else if (tag == "UniversityInteractionZone") {
        if (Contains(_buildInteractionList, &zone)) return;
        if (auto* owner = ZoneOwner<UniversityZoneOwner>(zone)) owner->ShowUpgradeMenu();
        _buildInteractionList.push_back(&zone);
    }
}

// The character's own colliders, not its tools, say whether it stands in a zone: a tool
// closing inside a tree reports the tree as left while the character still stands in it.
bool Player::StillTouches(const Collider& zone) const {
    // A collider that no longer takes part counts as left, whatever its position.
    if (!zone.TakesPart()) return false;
    const WorldShape zoneShape = zone.ShapeInWorld();
    for (const auto& c : Object().Components()) {
        const auto* own = dynamic_cast<const Collider*>(c.get());
        if (own && own != &zone && own->TakesPart() && Overlap(own->ShapeInWorld(), zoneShape)) return true;
    }
    return false;
}

void Player::OnTriggerLeft(Collider& other) {
    if (StillTouches(other)) return;
    SceneObject& zone = other.Object();
    const std::string& tag = zone.tag;
    if (IsHitTargetTag(tag)) {
        ForgetHitTarget(&zone);
    } else if (tag == "BuildProccessZone") {
        // Only a listed zone has its owner told to stop, which pairs each stop with an earlier
        // entry. There is no check for being alive, so exits are still handled after death.
        if (!Remove(_activeBuildingProccessList, &zone)) return;
        if (auto* owner = ZoneOwner<BuildZoneOwner>(zone)) owner->StopGettingResourcesFromPlayer();
    } else if (tag == "IslandProccessZone") {
        if (!Remove(_activeIslandProccessList, &zone)) return;
        if (auto* owner = ZoneOwner<IslandZoneOwner>(zone)) owner->StopGettingResourcesFromPlayer();
    } else if (tag == "BuildInteractionZone") {
        if (!Remove(_buildInteractionList, &zone)) return;
        if (auto* owner = ZoneOwner<BuildInteractionZoneOwner>(zone)) owner->HideDeployButtons();
    } else if (tag == "UniversityInteractionZone") {
        if (!Remove(_buildInteractionList, &zone)) return;
        if (auto* owner = ZoneOwner<UniversityZoneOwner>(zone)) owner->HideUpgradeMenu();
    }
}

void Player::StartFight() {
    Health = _startHealth;
    if (_healthbar) _healthbar->ShowHealthbar();
}

void Player::StopFight() {
    if (_healthbar) _healthbar->HideHealthbar();
}

void Player::GetDamage(float damage) {
    Health -= damage;
    if (Health > 0) {
        if (CameraControl::Instance) CameraControl::Instance->CameraShake(0.4f, 1);
        // The bar takes a fraction: 30 damage from a start health of 100 leaves 70 / 100 = 0.7.
        if (_healthbar) _healthbar->UpdateValue(Health / _startHealth);
        return;
    }
    // Cleared before the calls below, so that movement and trigger entries arriving from here on
    // are refused.
    IsAlive = false;
    if (_healthbar) _healthbar->HideHealthbar();
    if (_animator) {
        // The number picks the fall; RestoreAfterDeath sets it back to 0, which lies outside this
        // range.
        _animator->SetInteger("Death", GetEngine().CosmeticRand().Range(1, 3));
        _animator->SetBool("Hit", false);
        _animator->SetBool("Walk", false);
    }
    DisableHitColliders();
    // Going through the UI also ends its drag tracking and puts the joystick away, unless movement
    // is blocked at that moment.
    if (GameUI::Instance) GameUI::Instance->FinishMovePlayer();
    if (GameController::Instance) GameController::Instance->DefeatWar();
    if (CameraControl::Instance) CameraControl::Instance->CameraShake(0.2f, 0.5f);
}

void Player::RestoreAfterDeath() {
    IsAlive = true;
    Health = _startHealth;
    GetTransform().SetPosition(_startPosition);
    // Without this the body would go on turning towards the last aim from before the death.
    _targetAngleY = 0;
    if (_healthbar) {
        _healthbar->HideHealthbar();
        _healthbar->UpdateValue(1);
    }
    State = States::Idle;
    DisableHitColliders();
    if (_animator) {
        _animator->SetBool("Hit", false);
        _animator->SetBool("Walk", false);
        _animator->SetInteger("Death", 0);
        // Switches to the idle state directly, after the parameters are reset, so that leftover
        // values do not lead it back into a hit, walk or death.
        _animator->Play("Idle");
    }
    HideTools();
    // It leaves the zones it fell in without walking out of them: told nothing, a cell or
    // site would go on taking from the reloaded inventory every 0.15 s.
    LeaveZones(_activeBuildingProccessList, _activeIslandProccessList, _buildInteractionList);
    // The lists are emptied only after the owners have been told, since they are found through
    // them. An exit reported later for one of these zones then finds no entry and does not tell
    // its owner twice.
    _activeHitObjectsList.clear();
    _activeBuildingProccessList.clear();
    _activeIslandProccessList.clear();
    _buildInteractionList.clear();
}

void Player::ShowUpgradeFX() {
    if (_levelUpFx) _levelUpFx->Play();
}
} // namespace isle
