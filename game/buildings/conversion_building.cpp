#include "game/buildings/conversion_building.h"

#include <algorithm>
#include <limits>

#include "game/buildings/army_link.h"
#include "game/buildings/building_stand.h"
#include "game/buildings/resource_conversion_canvas.h"
#include "game/buildings/resource_deploying_canvas.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/island/building_proccess.h"
#include "game/island/resource_delivery.h"
#include "game/motion/vesk_library.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/support/log.h"

namespace isle {
namespace {
// Paid parts leave the player on this rhythm, a little faster while many are left.
constexpr float kPartRhythm = 0.08f;
constexpr int kMaxFlyingParts = 8;
constexpr float kPartStartHeight = 1.8f;
constexpr float kPartArc = 2;
constexpr float kFlightTime = 0.6f;
constexpr float kReturnDelay = 0.7f;
constexpr float kPartSpinSpeed = 360;
constexpr float kNavObstacleDelay = 1;
// Just after the army has put its saved troops back (1 s after the first frame).
constexpr float kAfterSavedTroops = 1.1f;
const Vec3 kIconRise{1, 2, 0};

GameController* Controller() {
    return GameController::Instance;
}

// Points straight into the shared inventory list, so a write changes the stock. Null without a
// controller or a slot for the type, so callers test it first.
int* InventorySlot(ResourceType type) {
    GameController* game = Controller();
    const int i = Index(type);
    if (!game || i < 0 || i >= static_cast<int>(game->Data.ResourceCountList.size())) return nullptr;
    return &game->Data.ResourceCountList[i];
}

// Paid into the building, whose record keeps it.
void TakeFrom(ResourceType type, int amount) {
    int* slot = InventorySlot(type);
    if (!slot) return;
    const int taken = std::min(*slot, amount);
    *slot -= taken;
    Controller()->NoteKeptElsewhere(type, -taken);
}

CallZoneHooks* CallZone() {
    return Controller() ? Controller()->CallZone : nullptr;
}

// Looks on the zone object first, then on its direct children, not deeper; null when neither has a
// collider.
Collider* ZoneCollider(SceneObject* zone) {
    if (!zone) return nullptr;
    if (auto* c = zone->GetComponent<Collider>()) return c;
    for (Transform* child : zone->transform.Children())
        if (auto* c = child->Object().GetComponent<Collider>()) return c;
    return nullptr;
}
} // namespace

void ConversionBuilding::RemapReferences(const CloneMap& map) {
    map.Remap(_buildingModel);
    map.Remap(_produceAnimator);
    map.Remap(_navMeshObstacle);
    map.Remap(_buildingInteractionZone);
    map.Remap(_buildingResourceTakePoint);
    map.Remap(_conversionCanvas);
    map.Remap(_deployingCanvas);
    map.Remap(_buildingProccess);
    map.Remap(_resourceIcon);
}

void ConversionBuilding::OnFirstFrame() {
    buildingData = {};
    if (_isResourceBuilding && _resourceIcon) {
        _resourceIconPos = _resourceIcon->transform.LocalPosition();
        _resourceIcon->SetActive(false);
    }
    FileStore& files = GetEngine().GetStorage().Files();
    // On a reset the empty record is written out, so the building starts unbuilt with nothing paid
    // in.
    if (Controller() && Controller()->ResetData)
        SaveBuildingData();
    else
        buildingData = Load(files, BuildingIdentifier, ConversionBuildingData{});
    // A damaged record must not make the building pay out what was never paid in.
    buildingData.CurrentResourceCounter = std::max(0, buildingData.CurrentResourceCounter);
    _hasRecord = true;

    if (buildingData.IsOpen) {
        StandAsBuilt(_buildingModel, _buildingInteractionZone, _buildingProccess);
        Log("Здание " + BuildingIdentifier + " загрузило " +
            std::to_string(buildingData.CurrentResourceCounter) + " ресурсов");
        CheckToStartProducing();
        // The army puts its saved troops back a second after the first frame; the call zone
        // that waits for this building's troops is looked at again once they stand, or a
        // game left with the troops trained and the wave not yet called could never call it.
        if (!_isResourceBuilding) INVOKE(CheckCallZoneOnceTroopsStand, kAfterSavedTroops);
    } else {
        HideUnbuilt(_buildingModel, _buildingInteractionZone);
    }
}

void ConversionBuilding::CheckCallZoneOnceTroopsStand() {
    CallWaveZoneIfItsWave(true);
}

void ConversionBuilding::SaveBuildingData() {
    Save(GetEngine().GetStorage().Files(), BuildingIdentifier, buildingData);
}

// The open flag is saved before the pop-in, so it does not depend on the motion or the delayed
// step. Obstacle and zone follow a second later through EnableNavMeshObstacle.
void ConversionBuilding::OpenBuilding() {
    buildingData.IsOpen = true;
    SaveBuildingData();
    PopInModel(*this, _buildingModel);
    Log("Open building and scale it");
    INVOKE(EnableNavMeshObstacle, kNavObstacleDelay);
}

void ConversionBuilding::EnableNavMeshObstacle() {
    if (_navMeshObstacle) _navMeshObstacle->enabled = true;
    if (_buildingInteractionZone) _buildingInteractionZone->SetActive(true);
    // A player already standing in the zone hears it entered.
    if (Collider* zone = ZoneCollider(_buildingInteractionZone)) {
        zone->SetEnabled(false);
        zone->SetEnabled(true);
    }
}

int ConversionBuilding::ArmyCount() const {
    if (_isWarriors) return LivingTroops(ResourceType::Warrior);
    if (_isArchers) return LivingTroops(ResourceType::Archer);
    return 0;
}

int ConversionBuilding::RoomInArmy() const {
    if (_isResourceBuilding) return std::numeric_limits<int>::max();
    if (!_isWarriors && !_isArchers) return 0;
    return std::max(0, _maxResourceCount - ArmyCount() - QueuedBatches());
}

// Queued batches count as troops here, so 6 living and 2 still to be trained are stored as 8.
void ConversionBuilding::StoreArmyCounter() {
    if (_deployingCanvas) _deployingCanvas->UpdateCounter(ArmyCount() + QueuedBatches(), _maxResourceCount);
}

void ConversionBuilding::CheckToShowDeployButtons() {
    if (!_deployingCanvas || _fromCount <= 0) return;
    const int inv = InventoryCount(_fromType);
    const bool troops = !_isResourceBuilding;
    // The one button is offered also when the inventory cannot pay it yet: it stands greyed
    // with what is missing, so the player sees what a batch costs. A full army is offered
    // nothing.
    if (!troops) {
        _deployingCanvas->ShowButtonOne(_fromType, _fromCount, _toType, _toCount, false);
        _deployButtonIsActive = true;
    } else {
        StoreArmyCounter();
        // The batches already paid for count as troops: they will stand in the army.
        if ((_isWarriors || _isArchers) && RoomInArmy() > 0) {
            _deployingCanvas->ShowButtonOne(_fromType, _fromCount, _toType, _toCount, true);
            _deployButtonIsActive = true;
        }
    }
    if (inv < 2 * _fromCount) return;
    int n = inv / _fromCount;
    _possibleCount = n;
    if (!troops) {
        _deployingCanvas->ShowButtonAll(_fromType, _fromCount * n, _toType, _toCount * n);
        return;
    }
    if (!_isWarriors && !_isArchers) return;
    const int room = RoomInArmy();
    if (n > room) n = _possibleCount = room;
    if (n >= 2) _deployingCanvas->ShowButtonAll(_fromType, _fromCount * n, _toType, _toCount * n);
}

void ConversionBuilding::HideDeployButtons() {
    if (!_deployButtonIsActive) return;
    _deployButtonIsActive = false;
    if (_deployingCanvas) _deployingCanvas->HideButtons();
}

void ConversionBuilding::DeployButtonPressed(bool isAll) {
    if (_fromCount <= 0) return;
    const int inv = InventoryCount(_fromType);
    // A button drawn for more than is left now pays only for what is at hand, and a
    // press with too little at hand does nothing: the inventory never goes below zero.
    // Nor does any run of presses train past the army maximum.
    const int batches = std::min(
        isAll ? std::min(_possibleCount, inv / _fromCount) : (inv >= _fromCount ? 1 : 0), RoomInArmy());
    if (batches < 1) {
        if (_deployingCanvas) _deployingCanvas->HideButtons();
        _deployButtonIsActive = false;
        return;
    }
    const int paid = batches * _fromCount;
    buildingData.CurrentResourceCounter += paid;
    TakeFrom(_fromType, paid);
    _takeResourceMode = true;
    _takingCount = paid;
    if (isAll) {
        HideDeployButtons();
    } else if (_deployingCanvas) {
        const int left = InventoryCount(_fromType);
        const int n = std::min(left / _fromCount, RoomInArmy());
        if (n < 2) {
            _deployingCanvas->HideButtonAll();
        } else {
            _possibleCount = n;
            _deployingCanvas->ShowButtonAll(_fromType, _fromCount * n, _toType, _toCount * n);
        }
        if (n < 1) _deployingCanvas->HideButtonOne();
    }
    if (_conversionCanvas) _conversionCanvas->UpdateResourceCounter(QueuedBatches());
    _takingCount = std::min(_takingCount, kMaxFlyingParts);
    RefreshResourceDisplay();
    CheckToStartProducing();
}

void ConversionBuilding::OnFrame() {
    if (!_takeResourceMode) return;
    _takingTimer -= GetEngine().DeltaTime();
    if (_takingTimer <= 0) {
        // k is the number before this part leaves: 8 gives a wait of 0.92 * 0.08 = 0.0736 s, 1
        // gives 0.0792 s.
        const int k = _takingCount--;
        _takingTimer = (1 - static_cast<float>(k) / 100) * kPartRhythm;
        if (_resourceFromPrefab) {
            Pool& pool = GetEngine().GetPool();
            SceneObject* part =
                pool.Spawn(*_resourceFromPrefab, PlayerPosition() + Vec3{0, kPartStartHeight, 0});
            const Vec3 to = _buildingResourceTakePoint ? _buildingResourceTakePoint->Position()
                                                       : GetTransform().Position();
            StartRoutine(VeskLibrary::ParabolaMovement(&part->transform, to, kPartArc, kFlightTime));
            StartRoutine(VeskLibrary::RotateAroundY(&part->transform, kPartSpinSpeed, kFlightTime));
            // The return comes 0.1 s after the flight time, so the part is not handed out again
            // while its motions still run.
            pool.ReturnAfter(part, kReturnDelay);
        }
    }
    if (_takingCount <= 0) {
        _takeResourceMode = false;
        _takingTimer = kPartRhythm;
    }
}

// With needsTroop false, training alone is enough, which is how StartProduceProccess calls it; the
// other callers ask for a living troop as well. Other buildings, and these two in other waves,
// leave the zone alone.
void ConversionBuilding::CallWaveZoneIfItsWave(bool needsTroop) {
    CallZoneHooks* zone = CallZone();
    if (!zone) return;
    const int wave = CurrentWave();
    const bool warriors = wave == 0 && BuildingIdentifier == "warriors" &&
                          (!needsTroop || LivingTroops(ResourceType::Warrior) >= 1);
    const bool archers = wave == 1 && BuildingIdentifier == "archers" &&
                         (!needsTroop || LivingTroops(ResourceType::Archer) >= 1);
    if (!warriors && !archers) return;
    zone->ShowReqPanels();
    zone->UpdateAndCheckRequirmentsList();
    zone->ActivateCallzone();
}

// A payment made during a running cycle starts no second chain; it just raises the counter, which
// FinishProducingProccess then works off.
void ConversionBuilding::CheckToStartProducing() {
    if (!ProducingIsActive && buildingData.CurrentResourceCounter >= 1) {
        ProducingIsActive = true;
        if (_conversionCanvas) _conversionCanvas->InitAndShowResourcePanel(_toType);
        SaveBuildingData();
        StartProduceProccess();
    }
    CallWaveZoneIfItsWave(true);
}

void ConversionBuilding::StartProduceProccess() {
    if (!ProducingIsActive) return;
    if (_conversionCanvas) _conversionCanvas->StartResourceProccess(QueuedBatches(), _conversionTime);
    INVOKE(FinishProducingProccess, _conversionTime);
    _finishPending = true;
    if (!_isResourceBuilding) CallWaveZoneIfItsWave(false);
    if (_produceAnimator) {
        _produceAnimator->enabled = true;
        _produceAnimator->Play("Production");
    }
}

void ConversionBuilding::FinishProducingProccess() {
    // The end of a cycle that a pause cut short: the cycle started on continuing has its own.
    if (_cutShortFinishes > 0) {
        --_cutShortFinishes;
        return;
    }
    _finishPending = false;
    if (!ProducingIsActive) return;
    buildingData.CurrentResourceCounter -= _fromCount;
    ++_unitsMade;
    if (!_isResourceBuilding) {
        HandTroopToArmy(_toType, GetTransform().Position());
        StoreArmyCounter();
        if (CallZoneHooks* zone = CallZone()) zone->UpdateAndCheckRequirmentsList();
    } else if (int* slot = InventorySlot(_toType)) {
        // One unit per cycle, whatever the buttons said a batch makes.
        const int before = *slot;
        *slot = AddToCount(*slot, 1);
        Controller()->NoteKeptElsewhere(_toType, *slot - before);
    }
    RefreshResourceDisplay();
    SaveBuildingData();
    if (buildingData.CurrentResourceCounter < 1)
        PauseProduceProccess();
    else
        StartProduceProccess();
    if (_isResourceBuilding) FloatProductIcon();
}

// Puts the icon back to rest and full opacity first, because the last float left it raised and
// faded. The rise takes half a cycle and the fade 0.7 of one, so both are timed to end before the
// next cycle does.
void ConversionBuilding::FloatProductIcon() {
    if (!_resourceIcon) return;
    _resourceIcon->transform.SetLocalPosition(_resourceIconPos);
    _resourceIcon->SetActive(true);
    auto* sprite = _resourceIcon->GetComponent<SpriteRenderer>();
    if (sprite) sprite->color = {1, 1, 1, 1};
    StartRoutine(VeskLibrary::LocalSmoothMovement(&_resourceIcon->transform, _resourceIconPos + kIconRise,
                                                  0.5f * _conversionTime));
    if (sprite) StartRoutine(VeskLibrary::SpriteAlpha(sprite, 0, 0.7f * _conversionTime));
}

void ConversionBuilding::PauseProduceProccess() {
    ProducingIsActive = false;
    // A pending end cannot be taken back; it is let pass, so that one chain of cycles runs.
    if (_finishPending) {
        _finishPending = false;
        ++_cutShortFinishes;
    }
    if (_conversionCanvas) _conversionCanvas->HideResourcePanel();
    if (_produceAnimator) {
        _produceAnimator->enabled = false;
        StartRoutine(VeskLibrary::LocalScale(&_produceAnimator->GetTransform(), Vec3{1}, 0.5f));
    }
}

void ConversionBuilding::ContinueProduceProccess() {
    if (ProducingIsActive || buildingData.CurrentResourceCounter < _fromCount) return;
    ProducingIsActive = true;
    if (_conversionCanvas) _conversionCanvas->ShowResourcePanel();
    StartProduceProccess();
    if (_produceAnimator) _produceAnimator->enabled = true;
}

// An unbuilt building is skipped, so the end of a war does not switch on its hidden zone. Deploy
// buttons are hidden in both directions.
void ConversionBuilding::SwitchInteractionZone(bool on) {
    if (!buildingData.IsOpen) return;
    if (_buildingInteractionZone) _buildingInteractionZone->SetActive(on);
    if (Collider* zone = ZoneCollider(_buildingInteractionZone)) zone->SetEnabled(on);
    HideDeployButtons();
}

void ConversionBuilding::DisableBuildingOnWar() {
    SwitchInteractionZone(false);
}

void ConversionBuilding::EnableBuildingAfterWar() {
    SwitchInteractionZone(true);
}
} // namespace isle
