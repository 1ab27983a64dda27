#pragma once
#include <string>

#include "game/core/controller_hooks.h"
#include "game/core/records.h"
#include "game/core/resource_type.h"
#include "game/island/openable_building.h"
#include "game/player/zone_owners.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class BuildingProccess;
class NavObstacle;
class ResourceConversionCanvas;
class ResourceDeployingCanvas;
class SceneObject;
class Transform;

// A building that turns a fixed amount of one raw resource into one unit of a product,
// one cycle at a time: planks, bricks or iron into the inventory (a resource building),
// or warriors and archers into the army (a troop building). Standing in its interaction
// zone the player is offered one batch and, when there is enough, all batches at once;
// the paid resources fly in and the progress panel counts the batches left. A troop
// building offers nothing once its kind reached the army maximum. Its record keeps the
// open flag and what was paid and not yet converted, so production resumes after a restart.
//
// "warriors" in wave 0 and "archers" in wave 1 make the wave callable: production and the
// first troop of the kind switch the call zone on.
class ConversionBuilding : public ComponentOf<ConversionBuilding>,
                           public ConversionBuildingHooks,
                           public OpenableBuilding,
                           public BuildInteractionZoneOwner {
public:
    // Set in the scene. The key of the saved record.
    std::string BuildingIdentifier;
    bool _isResourceBuilding = true;
    // Troop buildings: the army maximum of the kind trained.
    int _maxResourceCount = 0;
    bool _isWarriors = false;
    bool _isArchers = false;
    ResourceType _fromType = ResourceType::Wood;
    int _fromCount = 1;
    ResourceType _toType = ResourceType::Plank;
    // What one batch makes, as the buttons show it (a resource building adds one per cycle).
    int _toCount = 1;
    float _conversionTime = 1;
    SceneObject* _buildingModel = nullptr;
    Animator* _produceAnimator = nullptr;
    NavObstacle* _navMeshObstacle = nullptr;
    SceneObject* _buildingInteractionZone = nullptr;
    Transform* _buildingResourceTakePoint = nullptr;
    ResourceConversionCanvas* _conversionCanvas = nullptr;
    ResourceDeployingCanvas* _deployingCanvas = nullptr;
    BuildingProccess* _buildingProccess = nullptr;
    const SceneObject* _resourceFromPrefab = nullptr;
    // Resource buildings: the product icon that floats up after each cycle.
    SceneObject* _resourceIcon = nullptr;

    ConversionBuildingData buildingData;
    // A cycle is running.
    bool ProducingIsActive = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    void CheckToShowDeployButtons() override;
    void HideDeployButtons() override;
    void DeployButtonPressed(bool isAll);
    void OpenBuilding() override;
    void DisableBuildingOnWar() override;
    void EnableBuildingAfterWar() override;
    void PauseProduceProccess() override;
    void ContinueProduceProccess() override;
    void SaveBuildingData();

    bool IsOpen() const override { return buildingData.IsOpen; }
    bool HasRecord() const override { return _hasRecord; }
    // Batches paid for and not yet converted.
    int QueuedBatches() const {
        return _fromCount > 0 ? buildingData.CurrentResourceCounter / _fromCount : 0;
    }
    bool DeployButtonsShown() const { return _deployButtonIsActive; }
    int FlyingPartsToLaunch() const { return _takingCount; }
    // Cycles finished since the scene loaded.
    int UnitsMade() const { return _unitsMade; }

private:
    void CheckToStartProducing();
    void StartProduceProccess();
    void FinishProducingProccess();
    void EnableNavMeshObstacle();
    void CallWaveZoneIfItsWave(bool needsTroop);
    void CheckCallZoneOnceTroopsStand();
    void SwitchInteractionZone(bool on);
    // Troop buildings: the living troops of the kind trained.
    int ArmyCount() const;
    // Troops that may still be paid for: the maximum less the living and the queued.
    // Resource buildings have no limit.
    int RoomInArmy() const;
    void StoreArmyCounter();
    void FloatProductIcon();

    Vec3 _resourceIconPos{0, 0, 0};
    float _takingTimer = 0.08f;
    int _takingCount = 0;
    int _possibleCount = 0;
    bool _takeResourceMode = false;
    bool _deployButtonIsActive = false;
    bool _hasRecord = false;
    // The running cycle's end is scheduled, and how many scheduled ends belong to cycles a
    // pause cut short (they come due in order, each before any later cycle's end).
    bool _finishPending = false;
    int _cutShortFinishes = 0;
    int _unitsMade = 0;
};
} // namespace isle
