#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/core/resource_type.h"
#include "game/player/zone_owners.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class OpenableBuilding;
class ResourceRequirementPanel;
class SceneObject;

// One square of the island. A closed cell is offered once its neighbours on the way are
// open, the buildings it waits for stand and the wave is far enough; then it shows its
// delivery zone and requirement panels on the side it is opened from. While the player
// stands in the zone it takes one unit of each required kind every 0.15 s. Met in full,
// it is saved as open, its piece rises a second later and the next ring is offered.
//
// Enemy cells are opened and closed by the waves through the same component.
class GroundCell : public ComponentOf<GroundCell>, public IslandZoneOwner {
public:
    static constexpr int kMaxRequirements = 4;

    // The cell's state. Only IsOpen is saved (by the ground controller); what was handed
    // over lives as long as the scene.
    struct GroundCellData {
        bool IsOpen = false;
        std::array<int, kMaxRequirements> currentResources{};
    };

    // Set in the scene.
    bool IsOpenFromStart = false;
    // Must all be open before the cell is offered; none means never offered.
    std::vector<GroundCell*> ReadyToOpenLinkedCells;
    std::vector<OpenableBuilding*> OpenedBuildings;
    // The neighbour whose side the zone and panels face.
    GroundCell* DirectionOpenCell = nullptr;
    int MinWaveNumberToOpen = 0;
    std::vector<ResourceType> _reqTypes;
    std::vector<int> _totalCounts;
    // The first panel; the others are copies of it stacked above.
    ResourceRequirementPanel* _baseReqPanel = nullptr;
    SceneObject* _takeResourceZone = nullptr;
    Animator* _cellAnimator = nullptr;
    SceneObject* _resourcePanel = nullptr;
    SceneObject* _islandCell = nullptr;
    SceneObject* _islandMeshBlocker = nullptr;
    SceneObject* _resourceContainer = nullptr;
    // By ResourceType.
    std::vector<std::string> _resourceIcons;
    std::vector<SceneObject*> _resourcePartsPrefabs;

    GroundCellData Data;

    void OnFrame() override;

    void InitializeCell();
    void CheckToEnableOpenMode();
    void StartGettingResourcesFromPlayer() override { _takeResourceMode = true; }
    void StopGettingResourcesFromPlayer() override { _takeResourceMode = false; }
    void UpdateBuildingProccessCounters();
    void CheckIfTargetsCompleted();

    void OpenEnemyCell();
    void CloseEnemyCell();
    // The cell floats for `time` seconds, then its animated part glides back to rest.
    void EnableFloating(float time);

    // The delivery zone is up and waiting for resources.
    bool IsOffered() const;
    bool InTakeResourceMode() const { return _takeResourceMode; }
    const std::vector<ResourceRequirementPanel*>& RequirementPanels() const { return _reqPanelsList; }
    // The requirements that count: no more than the cell can keep amounts for.
    int RequirementCount() const;

private:
    void OpenIslandCell();
    void CallToCheckeighbourCells();
    void BuildRequirementPanels();
    void FreeTrappedCharacter();

    std::vector<ResourceRequirementPanel*> _reqPanelsList;
    Vec3 _defaultCellScale{1, 1, 1};
    float _takingTimer = 0.15f;
    bool _takeResourceMode = false;
    bool _risePending = false;
};
} // namespace isle
