/*
 * Runs a building site: it takes resources from the player's inventory until the required amounts
 * are met, then opens its building. OnFirstFrame prepares the panels and counts, and a delayed
 * check shows the site if its launch conditions hold. OnFrame then moves pieces step by step; the
 * last one opens the building, saves, and hides the site. If the building falls, the counts go
 * back to zero and the site can be offered again. The requirement, count and panel lists share one
 * index.
 */
#include "game/island/building_proccess.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/island/delivered_record.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/island/openable_building.h"
#include "game/island/resource_delivery.h"
#include "game/island/resource_requirement_panel.h"
#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace isle {
namespace {
constexpr float kFirstLaunchCheckDelay = 0.2f;
// The parts of one step start stacked, and their arcs grow with the requirement's index.
constexpr float kPartStartHeight = 1.8f;
constexpr float kPartStackStep = 0.2f;
constexpr float kPartDrop = 0.8f;
constexpr float kPartBaseArc = 2;

// A building that is unset or has no record counts as not open.
bool IsOpenBuilding(const OpenableBuilding* building) {
    return building && building->HasRecord() && building->IsOpen();
}
} // namespace

void BuildingProccess::RemapReferences(const CloneMap& map) {
    map.Remap(_baseReqPanel);
    map.Remap(_resourcePartsPrefabs);
    map.RemapInterface(_openedBuilding);
    map.RemapInterface(_openedTower);
    map.RemapInterface(_openedWall);
    map.RemapInterface(_openedUniversity);
    map.Remap(_takeResourceZone);
    map.Remap(_buildingContourZone);
    map.Remap(_resourcePanel);
    map.RemapInterface(_buildingsWhatLaunchProcess);
    map.RemapInterface(_wallsWhatLaunchProcess);
    map.Remap(_cellsWhatLaunchProcess);
    map.RemapInterface(_universityWhatLaunchProcess);
    map.Remap(_reqPanelsList);
}

void BuildingProccess::OnFirstFrame() {
    _reqPanelsList.clear();
    _currentCounts.clear();
    // Taken before anything animates the site: hiding shrinks these parts to zero, and ResetToZero
    // needs the sizes to grow back to.
    _takeResourceZoneDefaultScale = _takeResourceZone->transform.LocalScale();
    _buildingContourZoneDefaultScale = _buildingContourZone->transform.LocalScale();
    _resourcePanelDefaultScale = _resourcePanel->transform.LocalScale();
    _reqPanelsList.push_back(_baseReqPanel);
    if (InTestMode()) std::fill(_totalCounts.begin(), _totalCounts.end(), 1);
    // Amounts and panels follow the requirement list; a count without a kind is dropped.
    _totalCounts.resize(std::min(_totalCounts.size(), _reqTypes.size()));
    // A kind without a count is dropped as well, so both lists end up equally long: three kinds
    // with two counts leave two of each.
    _reqTypes.resize(_totalCounts.size());

    SceneObject& base = _baseReqPanel->Object();
    Scene& scene = Object().GetScene();
    // The scene's own panel serves the first requirement; each further one gets a copy, placed k
    // units above it.
    for (size_t k = 1; k < _reqTypes.size(); ++k) {
        SceneObject* copy = scene.Instantiate(base, base.transform.Parent());
        copy->transform.SetLocalPosition(base.transform.LocalPosition() + Vec3{0, static_cast<float>(k), 0});
        _reqPanelsList.push_back(copy->GetComponent<ResourceRequirementPanel>());
    }
    for (size_t i = 0; i < _reqTypes.size(); ++i) {
        _currentCounts.push_back(0);
        const int icon = Index(_reqTypes[i]);
        _reqPanelsList[i]->InitializeRequirementPanel(
            0, _totalCounts[i],
            icon < static_cast<int>(_resourceIcons.size()) ? _resourceIcons[icon] : std::string());
    }
    _started = true;
    // Amounts that arrived before this frame were only kept; now that the totals and panels exist
    // they can be applied.
    if (!_restoredCounts.empty()) RestoreDelivered(_restoredCounts);
    INVOKE(CheckToLaunchBuildingProccess, kFirstLaunchCheckDelay);
}

void BuildingProccess::RestoreDelivered(const std::vector<int>& counts) {
    _restoredCounts = counts;
    if (!_started) return;
    // Reads the kept amounts through a pointer, so they may be cleared only afterwards.
    _currentCounts = RestoredAmounts(&_restoredCounts, _totalCounts);
    _restoredCounts.clear();
    UpdateBuildingProccessCounters();
}

// Gaps in the lists count differently: an unset or recordless entry is skipped among the
// buildings, but blocks the launch among the walls and universities, as does an unset cell. An
// empty list blocks nothing.
bool BuildingProccess::LaunchConditionsHold() const {
    if (CurrentWave() < _minWaveNumber) return false;
    for (const OpenableBuilding* building : _buildingsWhatLaunchProcess)
        if (building && building->HasRecord() && !building->IsOpen()) return false;
    for (const OpenableBuilding* wall : _wallsWhatLaunchProcess)
        if (!IsOpenBuilding(wall)) return false;
    for (const GroundCell* cell : _cellsWhatLaunchProcess)
        if (!cell || !cell->Data.IsOpen) return false;
    for (const OpenableBuilding* university : _universityWhatLaunchProcess)
        if (!IsOpenBuilding(university)) return false;
    return true;
}

void BuildingProccess::CheckToLaunchBuildingProccess() {
    const bool show = LaunchConditionsHold();
    _buildingContourZone->SetActive(show);
    _takeResourceZone->SetActive(show);
    _resourcePanel->SetActive(show);
}

bool BuildingProccess::IsOffered() const {
    // The zone stays active while the hiding animation plays, so _done is what ends the offer at
    // once.
    return !_done && _takeResourceZone->ActiveSelf();
}

void BuildingProccess::OnFrame() {
    if (!_takeResourceMode || !CharacterCanHandOver()) return;
    _takingTimer -= GetEngine().DeltaTime();
    if (_takingTimer > 0) return;
    // Set afresh rather than added to, so a long frame still hands over one step and does not
    // catch up.
    _takingTimer = kDeliveryStep;

    bool moved = false;
    const Vec3 player = PlayerPosition();
    const Vec3 to = GetTransform().Position() - Vec3{0, kPartDrop, 0};
    for (size_t i = 0; i < _currentCounts.size(); ++i) {
        const ResourceType type = _reqTypes[i];
        // At most one piece of each kind per step: with enough in stock, a need of 3 wood and 2
        // stone takes three steps, the last with wood alone.
        if (InventoryCount(type) < 1 || _currentCounts[i] >= _totalCounts[i]) continue;
        ++_currentCounts[i];
        TakeFromInventory(type);
        // The third requirement (index 2) starts 1.8 + 0.2 * 2 = 2.2 above the player and flies
        // with an arc of 4.
        const float index = static_cast<float>(i);
        SendResourcePart(*this, _resourcePartsPrefabs, type,
                         player + Vec3{0, kPartStartHeight + kPartStackStep * index, 0}, to,
                         index + kPartBaseArc);
        moved = true;
    }
    if (!moved) return;
    CheckIfBuildingProccessIsDone();
    UpdateBuildingProccessCounters();
    RefreshResourceDisplay();
}

void BuildingProccess::UpdateBuildingProccessCounters() {
    for (size_t i = 0; i < _reqPanelsList.size() && i < _currentCounts.size(); ++i)
        _reqPanelsList[i]->UpdateRequirementPanel(_currentCounts[i], _totalCounts[i]);
}

void BuildingProccess::CheckIfBuildingProccessIsDone() {
    for (size_t i = 0; i < _totalCounts.size(); ++i)
        if (_currentCounts[i] < _totalCounts[i]) return;
    // Opened before the save below, so the saved state already has the building open.
    if (OpenableBuilding* building = BuildingToOpen()) building->OpenBuilding();
    if (GroundController::Instance) {
        // The building's record, the site's amounts and the inventory from one moment.
        _done = true;
        GroundController::Instance->SaveData();
        GroundController::Instance->CheckIslandCellsToEnableOpenMode();
    }
    HideBuildingProccess();
    if (GameController::Instance) GameController::Instance->CheckToOpenNextBuildings();
}

void BuildingProccess::HideBuildingProccess() {
    using namespace VeskLibrary;
    // Also set here, since without a ground controller the completion check does not set it.
    _done = true;
    for (SceneObject* part : {_takeResourceZone, _buildingContourZone, _resourcePanel}) {
        // Each part swells by a tenth, shrinks to nothing from 0.2 s on, and is switched off at
        // 0.35 s, just after the shrinking ends at 0.3 s.
        StartRoutine(LocalScaleWithDelay(0, &part->transform, part->transform.LocalScale() * 1.1f, 0.1f));
        StartRoutine(LocalScaleWithDelay(0.2f, &part->transform, Vec3{0}, 0.1f));
        StartRoutine(Deactivate(part, 0.35f));
    }
}

void BuildingProccess::ResetToZero() {
    _done = false;
    // Drops amounts still waiting for the first frame, which would otherwise be applied over the
    // zeros.
    _restoredCounts.clear();
    for (size_t i = 0; i < _currentCounts.size(); ++i) {
        _currentCounts[i] = 0;
        if (i < _reqPanelsList.size()) _reqPanelsList[i]->UpdateRequirementPanel(0, _totalCounts[i]);
    }
    using VeskLibrary::LocalScale;
    StartRoutine(LocalScale(&_buildingContourZone->transform, _buildingContourZoneDefaultScale, 0.3f));
    StartRoutine(LocalScale(&_takeResourceZone->transform, _takeResourceZoneDefaultScale, 0.3f));
    StartRoutine(LocalScale(&_resourcePanel->transform, _resourcePanelDefaultScale, 0.3f));
}

void BuildingProccess::BuildingWasDestroyed() {
    ResetToZero();
    // Shown without asking LaunchConditionsHold, unlike ReopenIfBuildingFell, which checks the
    // conditions again.
    _buildingContourZone->SetActive(true);
    _takeResourceZone->SetActive(true);
    _resourcePanel->SetActive(true);
}

OpenableBuilding* BuildingProccess::BuildingToOpen() const {
    // The first one set wins, in this order, so a site opens a single building.
    for (OpenableBuilding* building : {_openedBuilding, _openedTower, _openedWall, _openedUniversity})
        if (building) return building;
    return nullptr;
}

bool BuildingProccess::ReopenIfBuildingFell() {
    // Done with its building closed only happens when a tower or wall fell: completion and
    // a load as open both leave the building open.
    OpenableBuilding* building = BuildingToOpen();
    const bool defense = building && (building == _openedTower || building == _openedWall);
    if (!_done || !defense || !building->HasRecord() || building->IsOpen()) return false;
    // Clears _done as well, without which IsOffered would stay false however the check below turns
    // out.
    ResetToZero();
    CheckToLaunchBuildingProccess();
    return true;
}
} // namespace isle
