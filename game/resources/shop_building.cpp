/*
 * Opens and closes the shop panel as the player's colliders enter and leave the stand's zone. The
 * list of colliders inside is the shared state: the first to enter opens the shop and the last to
 * leave closes it, while a war blocks or ends the visit.
 */
#include "game/resources/shop_building.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/island/resource_delivery.h"
#include "game/resources/shop_panel.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace isle {
namespace {
// The character's body and reach, not its tools (those sit on children tagged "Tool").
bool IsPlayerCollider(const Collider& c) {
    return c.Object().tag == "Player";
}

bool AtWar() {
    return GameController::Instance && GameController::Instance->IsWarActive;
}
} // namespace

void ShopBuilding::OnTriggerEntered(Collider& other) {
    if (!IsPlayerCollider(other) ||
        std::find(_playerColliders.begin(), _playerColliders.end(), &other) != _playerColliders.end())
        return;
    // Has to be read before the collider is added. Colliders are recorded during a war too, so a
    // player who stays inside until it ends must walk out and in again to open the shop.
    const bool wasInside = PlayerInside();
    _playerColliders.push_back(&other);
    if (!wasInside && !AtWar()) OpenShop();
}

void ShopBuilding::OnTriggerLeft(Collider& other) {
    // Leaving counts only for a collider that was recorded, and closes the shop only once none
    // remain.
    if (std::erase(_playerColliders, &other) == 0 || PlayerInside()) return;
    if (ShopPanel::Instance) ShopPanel::Instance->Close();
}

void ShopBuilding::OnFrame() {
    if (AtWar() && PlayerInside() && ShopPanel::Instance && ShopPanel::Instance->IsOpen())
        ShopPanel::Instance->Close();
}

void ShopBuilding::OpenShop() {
    if (!ShopPanel::Instance) return;
    std::vector<int> resources;
    resources.reserve(TypesToExchange.size());
    // Stock is read at the moment of opening, in the order of TypesToExchange, so index i means
    // the same kind in all four lists.
    for (ResourceType type : TypesToExchange)
        resources.push_back(InventoryCount(type));
    ShopPanel::Instance->Open(TypesToExchange, TypesRate, resources, TypesPrice);
}
} // namespace isle
