/*
 * Takes a cell from closed to offered to open. InitializeCell applies the open flag and lets
 * CheckToEnableOpenMode decide whether a closed cell shows its zone and panels. While the player
 * hands over, OnFrame moves units from the inventory into Data.currentResources; once the totals
 * are met the cell is flagged open and saved at once, and OpenIslandCell plays the rise after a
 * delay. _risePending covers that gap, so a re-check of all cells does not show the piece early.
 * Wave cells join the same rise through OpenEnemyCell, without any delivery.
 */
#include "game/island/ground_cell.h"

#include <algorithm>
#include <optional>

#include "game/core/game_controller.h"
#include "game/island/ground_controller.h"
#include "game/island/openable_building.h"
#include "game/island/resource_delivery.h"
#include "game/island/resource_requirement_panel.h"
#include "game/motion/vesk_library.h"
#include "game/player/player.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/navigation_system.h"

namespace isle {
namespace {
// The zone lies just outside the cell's edge on the opening side, a hair above the
// ground so it is not hidden in it.
constexpr float kZoneOffset = 5.2f;
constexpr float kZoneLift = 0.01f;
constexpr float kPartStartHeight = 1.8f;
constexpr float kPartDrop = 2.5f;
constexpr float kPartArc = 2;
// The piece rises from 4 below its place.
constexpr float kRiseDepth = 4;
constexpr float kOpenDelay = 1;
// As long as the rise itself, so the next cells are offered when the piece has arrived.
constexpr float kNeighbourCheckDelay = 0.5f;
// How far a character may have to step off a closing cell, and how wide it is.
constexpr float kCellSize = 10;
constexpr float kCharacterRadius = 0.4f;

// Zero counts as positive, which matters for the panel's place when the neighbour lies straight
// along one axis.
float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
} // namespace

// The shortest of the lists and the fixed slots, so an index below it is valid in all of them:
// three types with two totals give 2.
int GroundCell::RequirementCount() const {
    const size_t n = std::min({_reqTypes.size(), _totalCounts.size(), static_cast<size_t>(kMaxRequirements)});
    return static_cast<int>(n);
}

bool GroundCell::IsOffered() const {
    return !Data.IsOpen && _takeResourceZone && _takeResourceZone->ActiveSelf();
}

// Runs again at every re-check of the island, not just at the start, so its steps have to bear
// repeating.
void GroundCell::InitializeCell() {
    if (IsOpenFromStart) Data.IsOpen = true;
    // Comes before the offer check, so the panels already show the test totals of one unit each.
    if (InTestMode()) std::fill(_totalCounts.begin(), _totalCounts.end(), 1);
    if (Data.IsOpen) {
        _takeResourceZone->SetActive(false);
        _resourcePanel->SetActive(false);
        _resourceContainer->SetActive(true);
        _islandMeshBlocker->SetActive(false);
        // A cell saved as open in an earlier run shows its piece; one that just opened
        // waits for its rise.
        if (!_risePending) _islandCell->SetActive(true);
    } else {
        _resourceContainer->SetActive(false);
        CheckToEnableOpenMode();
    }
    _defaultCellScale = _islandCell->transform.LocalScale();
}

void GroundCell::CheckToEnableOpenMode() {
    if (Data.IsOpen) return;
    // Starts false for an empty list, as a plain "all open" would hold with no neighbours at all.
    // An empty entry counts as closed.
    bool linked = !ReadyToOpenLinkedCells.empty();
    for (const GroundCell* cell : ReadyToOpenLinkedCells)
        linked = linked && cell && cell->Data.IsOpen;
    // Here an empty list passes. A building whose record is not loaded yet counts as not standing,
    // so the cell needs a later re-check.
    bool buildings = true;
    for (const OpenableBuilding* building : OpenedBuildings)
        buildings = buildings && building && building->HasRecord() && building->IsOpen();
    const bool wave = CurrentWave() >= MinWaveNumberToOpen;

    _islandCell->SetActive(false);
    if (!linked || !buildings || !wave) {
        _takeResourceZone->SetActive(false);
        _resourcePanel->SetActive(false);
        return;
    }
    _takeResourceZone->SetActive(true);
    _resourcePanel->SetActive(true);

    // A neighbour 10 away along +x puts the zone at (5.2, 0.01, 0) and the panels at (1, 1, 1).
    // Without a neighbour the zone keeps its place from the scene.
    Vec3 delta{0, 0, 0};
    if (DirectionOpenCell) delta = DirectionOpenCell->GetTransform().Position() - GetTransform().Position();
    // Along z wins when the neighbour lies diagonally.
    if (delta.x != 0)
        _takeResourceZone->transform.SetLocalPosition({Sign(delta.x) * kZoneOffset, kZoneLift, 0});
    if (delta.z != 0)
        _takeResourceZone->transform.SetLocalPosition({0, kZoneLift, Sign(delta.z) * kZoneOffset});
    _resourcePanel->transform.SetLocalPosition({Sign(delta.x), 1, Sign(delta.z)});

    // Panels are built once; later checks only set their numbers again. The list holds the base
    // panel even with no requirements, hence the smaller of both counts below.
    if (_reqPanelsList.empty()) BuildRequirementPanels();
    const int count = std::min(RequirementCount(), static_cast<int>(_reqPanelsList.size()));
    for (int i = 0; i < count; ++i) {
        const int icon = Index(_reqTypes[i]);
        _reqPanelsList[i]->InitializeRequirementPanel(
            Data.currentResources[i], _totalCounts[i],
            icon < static_cast<int>(_resourceIcons.size()) ? _resourceIcons[icon] : std::string());
    }
    if (GameController::Instance) GameController::Instance->CheckToOpenNextBuildings();
}

// Runs before any panel is initialised, so the copies are taken from the panel as the scene has
// it.
void GroundCell::BuildRequirementPanels() {
    _reqPanelsList.push_back(_baseReqPanel);
    SceneObject& base = _baseReqPanel->Object();
    Scene& scene = Object().GetScene();
    for (int k = 1; k < RequirementCount(); ++k) {
        SceneObject* copy = scene.Instantiate(base, base.transform.Parent());
        copy->transform.SetLocalPosition(base.transform.LocalPosition() + Vec3{0, static_cast<float>(k), 0});
        _reqPanelsList.push_back(copy->GetComponent<ResourceRequirementPanel>());
    }
}

void GroundCell::OnFrame() {
    // The timer stands still outside the zone and resumes where it stopped.
    if (!_takeResourceMode || !CharacterCanHandOver()) return;
    _takingTimer -= GetEngine().DeltaTime();
    if (_takingTimer > 0) return;
    // Set anew rather than added to, so a long frame of half a second still hands over just one
    // unit of each kind.
    _takingTimer = kDeliveryStep;

    bool moved = false;
    const Vec3 from = PlayerPosition() + Vec3{0, kPartStartHeight, 0};
    const Vec3 to = GetTransform().Position() - Vec3{0, kPartDrop, 0};
    for (int i = 0; i < RequirementCount(); ++i) {
        const ResourceType type = _reqTypes[i];
        // A kind that is used up or already met is passed over, and the others go on filling.
        if (InventoryCount(type) < 1 || Data.currentResources[i] >= _totalCounts[i]) continue;
        ++Data.currentResources[i];
        TakeFromInventory(type);
        SendResourcePart(*this, _resourcePartsPrefabs, type, from, to, kPartArc);
        moved = true;
    }
    if (moved) {
        UpdateBuildingProccessCounters();
        RefreshResourceDisplay();
    }
    // Checked even when nothing moved: amounts restored from a save may already meet the totals.
    CheckIfTargetsCompleted();
}

void GroundCell::UpdateBuildingProccessCounters() {
    const int count = std::min(RequirementCount(), static_cast<int>(_reqPanelsList.size()));
    for (int i = 0; i < count; ++i)
        _reqPanelsList[i]->UpdateRequirementPanel(Data.currentResources[i], _totalCounts[i]);
}

// Goes through every total, also those past the slots the cell can keep; there nothing counts as
// delivered, so only a total of zero passes.
void GroundCell::CheckIfTargetsCompleted() {
    for (int i = 0; i < static_cast<int>(_totalCounts.size()); ++i) {
        const int delivered = i < kMaxRequirements ? Data.currentResources[i] : 0;
        if (delivered < _totalCounts[i]) return;
    }
    if (Data.IsOpen) return;
    // The flag is set before saving, so quitting during the delay keeps the cell: the rise is only
    // for show. Ending the take mode stops OnFrame from taking more.
    Data.IsOpen = true;
    _takeResourceMode = false;
    if (GroundController::Instance) GroundController::Instance->SaveData();
    _risePending = true;
    INVOKE(OpenIslandCell, kOpenDelay);
}

void GroundCell::OpenIslandCell() {
    using namespace VeskLibrary;
    _risePending = false;
    StartRoutine(LocalScale(&_takeResourceZone->transform, Vec3{0}, 0.15f));
    StartRoutine(LocalScale(&_resourcePanel->transform, Vec3{0}, 0.15f));

    Transform& piece = _islandCell->transform;
    // Read before the piece is lowered, because it is where the movement ends.
    const Vec3 place = piece.LocalPosition();
    piece.SetLocalPosition(place - Vec3{0, kRiseDepth, 0});
    piece.SetLocalScale(Vec3{0});
    _islandCell->SetActive(true);
    _islandMeshBlocker->SetActive(false);

    // The piece climbs and turns once around in half a second. Meanwhile it swells to 1.1 of its
    // size and settles back at the end, when the resources appear.
    StartRoutine(LocalSmoothMovement(&piece, place, 0.5f));
    StartRoutine(RotateAroundY(&piece, 360, 0.5f));
    StartRoutine(LocalScaleWithDelay(0, &piece, _defaultCellScale * 1.1f, 0.3f));
    StartRoutine(LocalScaleWithDelay(0.4f, &piece, _defaultCellScale, 0.1f));
    StartRoutine(Activate(_resourceContainer, 0.5f));
    INVOKE(CallToCheckeighbourCells, kNeighbourCheckDelay);
}

void GroundCell::CallToCheckeighbourCells() {
    if (GroundController::Instance) GroundController::Instance->CheckIslandCellsToEnableOpenMode();
    // Sites that wait for this cell: the re-check above reaches them only when it offers
    // another cell, so a cell that opens last would leave them hidden until the next launch.
    if (GameController::Instance) GameController::Instance->CheckToOpenNextBuildings();
}

// Nothing is saved here; the ground controller stores the coming wave's cells as closed until the
// wave is won. A second call on an open cell does nothing, so the rise is not scheduled twice.
void GroundCell::OpenEnemyCell() {
    if (Data.IsOpen) return;
    Data.IsOpen = true;
    _risePending = true;
    INVOKE(OpenIslandCell, kOpenDelay);
}

void GroundCell::CloseEnemyCell() {
    Data.IsOpen = false;
    _islandCell->SetActive(false);
    _islandMeshBlocker->SetActive(true);
    _resourceContainer->SetActive(false);
    // Must come after the blocker is back, since it asks whether the character's place can still
    // be walked on.
    FreeTrappedCharacter();
}

// A cell that closes under the character would hold it inside its blocker for good; it
// steps onto the nearest open ground instead.
void GroundCell::FreeTrappedCharacter() {
    Player* player = Player::Instance;
    if (!player) return;
    NavigationSystem& navigation = GetEngine().Navigation();
    // Brings navigation up to date with the blocker just switched on; otherwise the old ground
    // would still count as walkable.
    navigation.Refresh();
    Transform& body = player->GetTransform();
    const Vec3 at = body.Position();
    if (navigation.Walkable(at, kCharacterRadius)) return;
    // Only x and z change, the height stays. If no ground is found within a cell's size, the
    // character is left where it is.
    if (const std::optional<Vec3> ground = navigation.NearestWalkable(at, kCellSize, kCharacterRadius))
        body.SetPosition({ground->x, at.y, ground->z});
}

void GroundCell::EnableFloating(float time) {
    using namespace VeskLibrary;
    // A raft without a floating animation just sails.
    if (!_cellAnimator) return;
    _cellAnimator->enabled = true;
    StartRoutine(WorkingAnimator(&_cellAnimator->Object(), time, false));
    // Waits out the floating time, because the running animation and the glide would both move the
    // same transform.
    StartRoutine(LocalLinearMovementWithDelay(&_cellAnimator->GetTransform(), Vec3{0}, 0.5f, time));
}
} // namespace isle
