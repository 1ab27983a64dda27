/*
 * Takes resources out of the player's inventory and shows them flying to where they are delivered.
 * Counts go through one bounds-checked lookup; the flying part is purely visual and changes no
 * count, so taking a unit and sending its part are separate calls. Functions that read a singleton
 * fall back when it is unset.
 */
#include "game/island/resource_delivery.h"

#include "game/core/game_controller.h"
#include "game/motion/vesk_library.h"
#include "game/player/player.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace isle {
namespace {
constexpr float kPartSpinSpeed = 360;

// Points into the list itself, so use it at once: resizing the list would leave it dangling.
int* InventorySlot(ResourceType type) {
    GameController* controller = GameController::Instance;
    const int index = Index(type);
    if (!controller || index < 0 || index >= static_cast<int>(controller->Data.ResourceCountList.size()))
        return nullptr;
    return &controller->Data.ResourceCountList[index];
}
} // namespace

int InventoryCount(ResourceType type) {
    const int* slot = InventorySlot(type);
    return slot ? *slot : 0;
}

void TakeFromInventory(ResourceType type) {
    int* slot = InventorySlot(type);
    if (!slot) return;
    --*slot;
    // A non-null slot already proves Instance is set.
    GameController::Instance->NoteKeptElsewhere(type, -1);
}

bool CharacterCanHandOver() {
    // With no player at all, handing over is allowed.
    return !Player::Instance || Player::Instance->IsAlive;
}

Vec3 PlayerPosition() {
    return Player::Instance ? Player::Instance->GetTransform().Position() : Vec3{0, 0, 0};
}

void SendResourcePart(Component& owner, const std::vector<SceneObject*>& prefabs, ResourceType type,
                      Vec3 from, Vec3 to, float height) {
    const int index = Index(type);
    if (index < 0 || index >= static_cast<int>(prefabs.size()) || !prefabs[index]) return;
    Pool& pool = owner.GetEngine().GetPool();
    SceneObject* part = pool.Spawn(*prefabs[index], from);
    // The arc starts from the part's current position, so it must already be spawned at `from`.
    owner.StartRoutine(VeskLibrary::ParabolaMovement(&part->transform, to, height, kPartFlightTime));
    owner.StartRoutine(VeskLibrary::RotateAroundY(&part->transform, kPartSpinSpeed, kPartFlightTime));
    pool.ReturnAfter(part, kPartReturnDelay);
}

void RefreshResourceDisplay() {
    if (ResourceUI::Instance) ResourceUI::Instance->UpdateResourcePanel();
}

bool InTestMode() {
    return GameController::Instance && GameController::Instance->TestMode;
}

int CurrentWave() {
    return GameController::Instance ? GameController::Instance->Data.Wave : 0;
}
} // namespace isle
