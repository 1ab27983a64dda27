#pragma once
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/math.h"

namespace isle {
class Component;
class SceneObject;

// What island cells and construction sites share when the player hands resources over.

// Every 0.15 s of standing in a delivery zone, one unit of each required kind moves.
inline constexpr float kDeliveryStep = 0.15f;
// A flying part lands after 1 s and goes back to the pool a moment later.
inline constexpr float kPartFlightTime = 1.0f;
inline constexpr float kPartReturnDelay = 1.05f;

// The inventory count of a kind; kinds the inventory does not hold (troops) count 0.
int InventoryCount(ResourceType type);
// Takes one unit out of the inventory into a cell or site; only call it when
// InventoryCount is at least 1.
void TakeFromInventory(ResourceType type);
// A fallen character hands nothing over.
bool CharacterCanHandOver();
// Where flying parts start from: the player character's feet.
Vec3 PlayerPosition();
// Sends one part of the kind from `from` to `to` on an arc of `height`, spinning, and
// returns it to the pool once it landed. The routines belong to `owner`.
void SendResourcePart(Component& owner, const std::vector<SceneObject*>& prefabs, ResourceType type,
                      Vec3 from, Vec3 to, float height);
// The resource counters on screen follow the inventory.
void RefreshResourceDisplay();
// Every requirement becomes 1 in test mode.
bool InTestMode();
int CurrentWave();
} // namespace isle
