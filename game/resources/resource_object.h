#pragma once
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Collider;
class ParticleEffect;
class SceneObject;
class Transform;

// One harvestable thing on the island: a tree, an apple tree, a stone or an ore rock.
// A tool of the player touching it during the hit rhythm takes at most one hit a second;
// each hit puts its full power into the inventory, hides some of the visible pieces and
// throws a few decorative pieces at the player. Used up, it regrows after
// `_timeToRespawn`; left alone that long while damaged, it heals.
//
// Its own object carries the tag of its type ("Wood", "Apple", "Stone", "Ore"): the player
// reads it to pick the tool.
class ResourceObject : public ComponentOf<ResourceObject> {
public:
    // Set in the scene.
    ResourceType _resourceType = ResourceType::Wood;
    Transform* _cellsContainer = nullptr;
    std::vector<SceneObject*> _cells;
    int _countToDisablePerHit = 1;
    const SceneObject* _resourcePrefab = nullptr;
    int _resourceCountPerHit = 1;
    float _timeToRespawn = 10;
    Collider* _healthCollider = nullptr;
    ParticleEffect* _fxHit = nullptr;
    const SceneObject* _counterPrefab = nullptr;

    void OnFirstFrame() override;
    void OnTriggerEntered(Collider& other) override;
    void RemapReferences(const CloneMap& map) override;

    void GetHit(Vec3 hitPos, int hitPower);

    // Hit power of this source's type from the player's upgrade levels; 0 for a type
    // that takes no hits.
    int HitPower() const;

    int CurrentHealth() const { return _currentHealth; }
    int TotalHealth() const { return _totalHealth; }
    bool IsAlive() const { return _isAlive; }
    float LastHitTime() const { return _lastHitTime; }

private:
    void RegenerateObject();
    void CheckIfNeedToRegenerateObjectAutomatic();
    void HideHitCells(int hitPower);
    void SpawnFlyingPieces(int count);
    void PlayHitSound(bool usedUp) const;
    void ShowCounter(int hitPower);
    void Pulse();

    Vec3 _defaultScale{1, 1, 1};
    float _lastHitTime = 0;
    int _currentHealth = 0;
    int _totalHealth = 0;
    bool _isAlive = true;
};
} // namespace isle
