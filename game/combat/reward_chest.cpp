#include "game/combat/reward_chest.h"

#include "game/combat/wave_win_panel.h"
#include "game/motion/vesk_library.h"
#include "game/player/game_ui.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/particle_effect.h"

namespace isle {
void RewardChest::OpenChest() {
    if (!_restKept) {
        _restKept = true;
        _restScale = GetTransform().LocalScale();
        _restPosition = GetTransform().LocalPosition();
        if (_chestDoor) _closedDoorAngle = _chestDoor->LocalEulerAngles();
    }
    if (_chestAnimator) _chestAnimator->enabled = true;
    if (_chestDoor) StartRoutine(VeskLibrary::RotateLocalEuler(_chestDoor, _targetDoorAngle, 1));
    if (_openChestFx) _openChestFx->Play();
    _chestIsOpened = true;
    // One who stands on the chest as the wave ends never walks into it: it is theirs now,
    // rather than only after stepping off and back.
    const Collider* own = Object().GetComponent<Collider>();
    if (!own || !own->isTrigger) return;
    const Vec3 centre = GetTransform().LocalToWorld() * Vec4(own->center, 1);
    for (Collider* other : GetEngine().Physics().OverlapSphere(centre, own->radius))
        if (other->Object().tag == "Player") {
            OnTriggerEntered(*other);
            return;
        }
}

void RewardChest::ReadyAgain() {
    _chestIsOpened = false;
    _chestIsTaken = false;
    if (_chestAnimator) _chestAnimator->enabled = false;
    if (_openChestFx) _openChestFx->Stop();
    if (!_restKept) return;
    GetTransform().SetLocalScale(_restScale);
    // The opened chest bobs: it comes back at rest.
    GetTransform().SetLocalPosition(_restPosition);
    if (_chestDoor) _chestDoor->SetLocalEulerAngles(_closedDoorAngle);
}

void RewardChest::OnTriggerEntered(Collider& other) {
    if (!_chestIsOpened || _chestIsTaken || other.Object().tag != "Player") return;
    using namespace VeskLibrary;
    if (_chestAnimator) _chestAnimator->enabled = false;
    _chestIsTaken = true;
    if (_openChestFx) _openChestFx->Stop();
    Transform* chest = &GetTransform();
    StartRoutine(LocalScaleWithDelay(0, chest, Vec3{1.3f}, 0.15f));
    StartRoutine(LocalScaleWithDelay(0.2f, chest, Vec3{0}, 0.3f));
    StartRoutine(Deactivate(&Object(), 1));
    if (WaveWinPanel::Instance) WaveWinPanel::Instance->ShowWinPanel();
    // The character stops rather than walking on under the panel.
    if (GameUI::Instance) GameUI::Instance->FinishMovePlayer();
}
} // namespace isle
