#include "game/island/ground_controller.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/island/building_proccess.h"
#include "game/island/delivered_record.h"
#include "game/island/ground_cell.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace isle {
namespace {
constexpr float kInitialiseDelay = 0.5f;
// Cells past the record's slots are never saved.
size_t SavedCellCount(size_t cells) {
    return std::min(cells, GroundCellsData{}.CellIsOpen.size());
}
} // namespace

GroundController::~GroundController() {
    if (_storage) _storage->RemoveSaver(this);
}

void GroundController::OnCreated() {
    TakeInstance(this);
    _storage = &GetEngine().GetStorage();
    _storage->AddSaver(this, [this] { SaveData(); });
}

void GroundController::OnFirstFrame() {
    Data = GroundCellsData{};
    _sites = Object().GetScene().FindAll<BuildingProccess>();
    // A reset stores every cell as closed: none has initialised yet.
    if (GameController::Instance && GameController::Instance->ResetData) {
        _loaded = true;
        SaveData();
    } else {
        LoadData();
        RestoreDelivered();
        _loaded = true;
    }
    for (size_t i = 0; i < SavedCellCount(GroundCellsList.size()); ++i)
        GroundCellsList[i]->Data.IsOpen = Data.CellIsOpen[i];
    INVOKE(CheckIslandCellsToEnableOpenMode, kInitialiseDelay);
}

void GroundController::RestoreDelivered() {
    const DeliveredData saved = Load(GetEngine().GetStorage().Files(), kDeliveredIdentifier, DeliveredData{});
    for (size_t i = 0; i < GroundCellsList.size() && i < saved.Cells.size(); ++i) {
        GroundCell& cell = *GroundCellsList[i];
        const int n = cell.RequirementCount();
        const std::vector<int> required(cell._totalCounts.begin(), cell._totalCounts.begin() + n);
        const std::vector<int> amounts = RestoredAmounts(&saved.Cells[i], required);
        for (int k = 0; k < n; ++k)
            cell.Data.currentResources[k] = amounts[k];
    }
    for (BuildingProccess* site : _sites) {
        auto it = saved.Sites.find(site->Object().name);
        if (it != saved.Sites.end()) site->RestoreDelivered(it->second);
    }
}

void GroundController::SaveDelivered() {
    // Filled in place: a slot or a site keeps its vector from one save to the next, and
    // what is left empty is not written.
    DeliveredData& delivered = _delivered;
    delivered.Cells.resize(GroundCellsList.size());
    for (size_t i = 0; i < GroundCellsList.size(); ++i) {
        const GroundCell* cell = GroundCellsList[i];
        std::vector<int>& amounts = delivered.Cells[i];
        amounts.clear();
        if (cell->Data.IsOpen) continue;
        const auto& current = cell->Data.currentResources;
        amounts.assign(current.begin(), current.begin() + cell->RequirementCount());
        if (std::all_of(amounts.begin(), amounts.end(), [](int a) { return a == 0; })) amounts.clear();
    }
    for (auto& [name, amounts] : delivered.Sites)
        amounts.clear();
    for (const BuildingProccess* site : _sites) {
        const std::vector<int>& counts = site->DeliveredCounts();
        if (site->IsDone() || std::all_of(counts.begin(), counts.end(), [](int a) { return a == 0; }))
            continue;
        delivered.Sites[site->Object().name] = counts;
    }
    Save(GetEngine().GetStorage().Files(), kDeliveredIdentifier, delivered);
}

void GroundController::CheckIslandCellsToEnableOpenMode() {
    for (GroundCell* cell : GroundCellsList)
        cell->InitializeCell();
    for (GroundCell* cell : GroundCellsList)
        if (!cell->Data.IsOpen) cell->CheckToEnableOpenMode();
}

void GroundController::SaveData() {
    if (!_loaded) return;
    for (size_t i = 0; i < SavedCellCount(GroundCellsList.size()); ++i)
        Data.CellIsOpen[i] = GroundCellsList[i]->Data.IsOpen;
    GameController* game = GameController::Instance;
    // The coming wave's cells are land only once it is won: stored open during its
    // countdown or war, they would come back with the wave still to fight.
    if (const auto* coming = game && game->Enemies ? game->Enemies->ComingWaveCells() : nullptr)
        for (size_t i = 0; i < SavedCellCount(GroundCellsList.size()); ++i)
            if (std::find(coming->begin(), coming->end(), &GroundCellsList[i]->Object()) != coming->end())
                Data.CellIsOpen[i] = false;
    FileStore::Group together(GetEngine().GetStorage().Files());
    Save(GetEngine().GetStorage().Files(), Object().name, Data);
    SaveDelivered();
    // The resources that went into the cells left the inventory at the same moment.
    if (game && game->MaySaveRecord()) game->SaveData();
}

void GroundController::LoadData() {
    Data = Load(GetEngine().GetStorage().Files(), Object().name, GroundCellsData{});
}
} // namespace isle
