/*
 * Turns the touch of a tool into a harvest hit and regrows the source later. A trigger contact
 * asks HitPower for the strength; GetHit then hides cells, lowers the health, credits the
 * inventory and starts the effects. Health and hidden cells are tied together, since the next
 * cells to hide are worked out from the health already lost. Regrowth runs through delayed calls,
 * one for a used-up source and one for a damaged source left in peace, and both end in
 * RegenerateObject.
 */
#include "game/resources/resource_object.h"

#include "game/core/game_controller.h"
#include "game/core/upgrade_abilities.h"
#include "game/motion/vesk_library.h"
#include "game/player/haptic_manager.h"
#include "game/player/player.h"
#include "game/player/sound_manager.h"
#include "game/resources/resource_counter.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace isle {
void ResourceObject::RemapReferences(const CloneMap& map) {
    map.Remap(_cellsContainer);
    map.Remap(_cells);
    map.Remap(_healthCollider);
    map.Remap(_fxHit);
}

void ResourceObject::OnFirstFrame() {
    const int perHit = _countToDisablePerHit > 0 ? _countToDisablePerHit : 1;
    // Health is the number of hits of power 1 that the cells last: 12 cells at 3 per hit give 4. A
    // per-hit count of zero or less is taken as 1 here to avoid dividing by zero. A source without
    // cells has health 0, so its first hit uses it up.
    _totalHealth = _currentHealth = static_cast<int>(_cells.size()) / perHit;

    Random& random = GetEngine().Rand();
    Transform& t = GetTransform();
    t.SetLocalEulerAngles({0, static_cast<float>(random.Range(0, 360)), 0});
    t.SetLocalScale(t.LocalScale() * random.Range(0.8f, 1.2f));

    // The resting scale that Pulse and RegenerateObject return to. They build on this saved value
    // and not on the current scale, which may be in the middle of an animation.
    if (_cellsContainer) _defaultScale = _cellsContainer->LocalScale();
}

int ResourceObject::HitPower() const {
    if (!GameController::Instance) return 0;
    const auto& levels = GameController::Instance->Data.PlayerLevels;
    // Levels are stored from zero, so the added 1 makes an ability at level 0 hit with power 1.
    auto level = [&](UpgradePlayerAbilities a) { return levels[static_cast<size_t>(Index(a))] + 1; };
    switch (_resourceType) {
    case ResourceType::Wood:
        return level(UpgradePlayerAbilities::Axe);
    case ResourceType::Apple:
        return level(UpgradePlayerAbilities::Hand);
    case ResourceType::Stone:
    case ResourceType::Ore:
        return level(UpgradePlayerAbilities::Pickaxe);
    default:
        return 0;
    }
}

void ResourceObject::OnTriggerEntered(Collider& other) {
    if (other.Object().tag != "Tool") return;
    const int power = HitPower();
    // Power 0 means that this type takes no hits, or that there is no game controller to read
    // levels from.
    if (power > 0) GetHit(other.GetTransform().Position(), power);
}

void ResourceObject::GetHit(Vec3 hitPos, int hitPower) {
    if (!_isAlive) return;
    const auto now = static_cast<float>(GetEngine().Clock());
    // A tool can enter the trigger several times in one swing; contacts within a second of the
    // last accepted hit are dropped. A refused contact leaves _lastHitTime alone, so it does not
    // prolong the wait.
    if (now - _lastHitTime <= 1.0f) return;
    _lastHitTime = now;

    // Has to run before the health is lowered, because HideHitCells takes the start of its range
    // from the health lost so far.
    HideHitCells(hitPower);
    // The pieces are decoration: their number is scaled by _resourceCountPerHit, while the
    // inventory below gains hitPower alone.
    SpawnFlyingPieces(hitPower * _resourceCountPerHit);
    _currentHealth -= hitPower;

    // The whole hit counts, even past the health that was left.
    if (GameController::Instance) {
        int& count =
            GameController::Instance->Data.ResourceCountList[static_cast<size_t>(Index(_resourceType))];
        count = AddToCount(count, hitPower);
    }
    // Comes after the inventory has changed, because the panel reads the counts from there.
    if (ResourceUI::Instance) ResourceUI::Instance->UpdateResourcePanel();

    const bool usedUp = _currentHealth <= 0;
    if (usedUp) {
        // From here until RegenerateObject runs, GetHit refuses every hit at its first line.
        _isAlive = false;
        if (_healthCollider) _healthCollider->SetEnabled(false);
        if (Player::Instance) Player::Instance->RemoveActiveObject(&Object());
        INVOKE(RegenerateObject, _timeToRespawn);
    }
    PlayHitSound(usedUp);

    if (HapticManager::Instance && HapticManager::Instance->TryToCallHaptic())
        GetEngine().GetHaptics().LightTap();

    if (_fxHit) {
        _fxHit->GetTransform().SetPosition(hitPos);
        _fxHit->Play();
    }
    ShowCounter(hitPower);
    Pulse();
    // Scheduled on every accepted hit, the last one included. For a used-up source it changes
    // nothing: the check finds the source either still not alive or already back at full health.
    INVOKE(CheckIfNeedToRegenerateObjectAutomatic, _timeToRespawn);
}

void ResourceObject::HideHitCells(int hitPower) {
    // With 2 cells per hit, total health 4 and 3 left, a hit of power 2 gives the range 2 to 6 and
    // hides cells 2, 3, 4 and 5. A hit stronger than the remaining health can run past the end of
    // the list, which the bounds test in the loop absorbs.
    const int from = _countToDisablePerHit * (_totalHealth - _currentHealth);
    const int to = _countToDisablePerHit * (_totalHealth - _currentHealth + hitPower);
    for (int i = from; i < to; ++i)
        if (i >= 0 && static_cast<size_t>(i) < _cells.size() && _cells[static_cast<size_t>(i)])
            _cells[static_cast<size_t>(i)]->SetActive(false);
}

void ResourceObject::SpawnFlyingPieces(int count) {
    if (!_resourcePrefab) return;
    Engine& engine = GetEngine();
    Transform* target = Player::Instance ? &Player::Instance->GetTransform() : nullptr;
    for (int n = 0; n < count; ++n) {
        SceneObject* piece =
            engine.GetPool().Spawn(*_resourcePrefab, GetTransform().Position() + Vec3(0, 2, 0));
        // The shrink below ends at 0.4, so a piece that has already flown once needs its full
        // scale back.
        piece->transform.SetLocalScale(Vec3(1));
        if (auto* body = piece->GetComponent<RigidBody>()) {
            Random& random = engine.Rand();
            const float x = random.Range(-6.0f, 6.0f);
            const float y = random.Range(5.0f, 7.0f);
            const float z = random.Range(-6.0f, 6.0f);
            // The piece first drifts freely, pushed by the random velocity with gravity off.
            // DisablePhysic is started with 0.5 s, the same figure the movement towards the player
            // gets, so the throw comes before the homing.
            body->isKinematic = false;
            body->useGravity = false;
            body->velocity = body->angularVelocity = Vec3(x, y, z);
            StartRoutine(VeskLibrary::DisablePhysic(body, 0.5f));
        }
        if (target)
            StartRoutine(VeskLibrary::SmoothMovementUpdatedDelay(&piece->transform, target, 0.5f, 0.4f));
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0.6f, &piece->transform, Vec3(0.4f), 0.3f));
        // The shrink runs from 0.6 to 0.9 s, so it is finished when the piece goes back to the
        // pool at 1.0 s.
        engine.GetPool().ReturnAfter(piece, 1.0f);
    }
}

// The hit that uses the source up plays the crack sound of its type and other hits play the chop;
// types that cannot be harvested are silent.
void ResourceObject::PlayHitSound(bool usedUp) const {
    SoundManager* sound = SoundManager::Instance;
    if (!sound) return;
    switch (_resourceType) {
    case ResourceType::Wood:
        usedUp ? sound->WoodCrack() : sound->WoodChop();
        break;
    case ResourceType::Apple:
        usedUp ? sound->AppleCrack() : sound->AppleChop();
        break;
    case ResourceType::Stone:
        usedUp ? sound->StoneCrack() : sound->StoneChop();
        break;
    case ResourceType::Ore:
        usedUp ? sound->OreCrack() : sound->OreChop();
        break;
    default:
        break;
    }
}

void ResourceObject::ShowCounter(int hitPower) {
    if (!_counterPrefab) return;
    // Spawned without a position, since ShowResourcePanel places the counter itself and also sends
    // it back to the pool.
    SceneObject* counter = GetEngine().GetPool().Spawn(*_counterPrefab);
    if (auto* c = counter->GetComponent<ResourceCounter>())
        c->ShowResourcePanel(_resourceType, GetTransform().Position() + Vec3(0, 3, 0), hitPower);
}

// Swells to 1.1 of the resting scale within 0.1 s and settles back between 0.2 and 0.3 s. Both
// targets come from _defaultScale, so repeated pulses do not add up.
void ResourceObject::Pulse() {
    if (!_cellsContainer) return;
    StartRoutine(VeskLibrary::LocalScaleWithDelay(0, _cellsContainer, _defaultScale * 1.1f, 0.1f));
    StartRoutine(VeskLibrary::LocalScaleWithDelay(0.2f, _cellsContainer, _defaultScale, 0.1f));
}

void ResourceObject::RegenerateObject() {
    _currentHealth = _totalHealth;
    for (SceneObject* cell : _cells)
        if (cell) cell->SetActive(true);
    if (_cellsContainer) {
        // Growth starts from nothing, overshoots to 1.2 of the resting scale by 0.2 s and settles
        // between 0.25 and 0.35 s.
        _cellsContainer->SetLocalScale(Vec3(0));
        StartRoutine(VeskLibrary::LocalScale(_cellsContainer, _defaultScale * 1.2f, 0.2f));
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0.25f, _cellsContainer, _defaultScale, 0.1f));
    }
    _isAlive = true;
    if (_healthCollider) _healthCollider->SetEnabled(true);
}

void ResourceObject::CheckIfNeedToRegenerateObjectAutomatic() {
    const auto now = static_cast<float>(GetEngine().Clock());
    // Each hit leaves its own pending check, and a later hit makes the earlier ones fail. With a
    // respawn time of 10 s and hits at 0 and 4 s, the check at 10 s sees 6 s of quiet and does
    // nothing, while the one at 14 s sees 10 s and heals. The limit is 9.5 s, so a check that
    // measures slightly less than the full delay still passes.
    if (_isAlive && now - _lastHitTime >= 0.95f * _timeToRespawn && _currentHealth < _totalHealth)
        RegenerateObject();
}
} // namespace isle
