#pragma once
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"

namespace isle {
class Collider;

// The shop stand: what it buys, how many units make one lot and what a lot pays, as three
// index-parallel lists. Its object carries the stand's zone (a trigger): when the player
// character walks in, the shop panel opens with the current inventory; when it walks out,
// the panel closes. The zone stays shut during a war.
class ShopBuilding : public ComponentOf<ShopBuilding> {
public:
    // Set in the scene.
    std::vector<ResourceType> TypesToExchange;
    std::vector<int> TypesRate;
    std::vector<int> TypesPrice;

    void OnTriggerEntered(Collider& other) override;
    void OnTriggerLeft(Collider& other) override;
    // A war that starts while the panel is up takes it down.
    void OnFrame() override;

    // The panel with the player's stock of every offered kind.
    void OpenShop();
    bool PlayerInside() const { return !_playerColliders.empty(); }

private:
    // The character's own colliders now inside the zone (it has more than one).
    std::vector<const Collider*> _playerColliders;
};
} // namespace isle
