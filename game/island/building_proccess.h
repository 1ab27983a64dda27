#pragma once
#include <string>
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/core/resource_type.h"
#include "game/player/zone_owners.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class GroundCell;
class OpenableBuilding;
class ResourceRequirementPanel;
class SceneObject;

// A construction site: the outline of a building not built yet, a delivery zone and a
// column of requirement panels. It shows once the wave is far enough and what it waits for
// is open; while the player stands in the zone it takes one unit of each required kind
// every 0.15 s. Met in full, it opens its building, re-checks cells and sites and shrinks
// away. What was handed over is kept by the ground controller; the building saves its own
// flag.
class BuildingProccess : public ComponentOf<BuildingProccess>,
                         public BuildingProccessHooks,
                         public BuildZoneOwner {
public:
    // Set in the scene.
    std::vector<ResourceType> _reqTypes;
    std::vector<int> _totalCounts;
    // The first panel; the others are copies of it stacked above.
    ResourceRequirementPanel* _baseReqPanel = nullptr;
    // By ResourceType.
    std::vector<std::string> _resourceIcons;
    std::vector<SceneObject*> _resourcePartsPrefabs;
    // The building to open; only the first one set is opened. None set is allowed: the
    // site still completes.
    OpenableBuilding* _openedBuilding = nullptr;
    OpenableBuilding* _openedTower = nullptr;
    OpenableBuilding* _openedWall = nullptr;
    OpenableBuilding* _openedUniversity = nullptr;
    SceneObject* _takeResourceZone = nullptr;
    SceneObject* _buildingContourZone = nullptr;
    SceneObject* _resourcePanel = nullptr;
    // What must be open before the site shows. An empty building entry, or one without
    // its record yet, is skipped; an empty university entry keeps the site hidden.
    std::vector<OpenableBuilding*> _buildingsWhatLaunchProcess;
    std::vector<OpenableBuilding*> _wallsWhatLaunchProcess;
    std::vector<GroundCell*> _cellsWhatLaunchProcess;
    std::vector<OpenableBuilding*> _universityWhatLaunchProcess;
    int _minWaveNumber = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    void CheckToLaunchBuildingProccess() override;
    void StartGettingResourcesFromPlayer() override { _takeResourceMode = true; }
    void StopGettingResourcesFromPlayer() override { _takeResourceMode = false; }
    void UpdateBuildingProccessCounters();
    // Shrinks the zone, outline and panels away; a building that loads as open calls it.
    void HideBuildingProccess();
    // Brings the site back from zero.
    void BuildingWasDestroyed();
    // Done, yet its tower or wall stands no more: zero delivered, shown again as its
    // launch conditions say. Only between wars; a site of another building is left alone.
    bool ReopenIfBuildingFell() override;
    // What an earlier run had handed over (clamped to the requirements); before the first
    // frame it is kept until the panels exist.
    void RestoreDelivered(const std::vector<int>& counts);

    bool IsOffered() const;
    // Completed or hidden by its building: it stays at zero size.
    bool IsDone() const { return _done; }
    const std::vector<int>& CurrentCounts() const { return _currentCounts; }
    // What is handed over as far as the save goes: amounts restored before the site's first
    // frame are held, not yet counted.
    const std::vector<int>& DeliveredCounts() const {
        return _restoredCounts.empty() ? _currentCounts : _restoredCounts;
    }
    const std::vector<ResourceRequirementPanel*>& RequirementPanels() const { return _reqPanelsList; }
    bool InTakeResourceMode() const { return _takeResourceMode; }

private:
    void CheckIfBuildingProccessIsDone();
    bool LaunchConditionsHold() const;
    // The first building set, the one completion opens.
    OpenableBuilding* BuildingToOpen() const;
    void ResetToZero();

    std::vector<ResourceRequirementPanel*> _reqPanelsList;
    std::vector<int> _currentCounts;
    std::vector<int> _restoredCounts;
    bool _started = false;
    Vec3 _takeResourceZoneDefaultScale{1, 1, 1};
    Vec3 _buildingContourZoneDefaultScale{1, 1, 1};
    Vec3 _resourcePanelDefaultScale{1, 1, 1};
    float _takingTimer = 0.15f;
    bool _takeResourceMode = false;
    bool _done = false;
};
} // namespace isle
