#include "game/island/ground_controller.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/core/save_store.h"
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

GroundController* GroundController::Instance = nullptr;

GroundController::~GroundController() {
    if (Instance == this) Instance = nullptr;
}

void GroundController::OnCreated() {
    Instance = this;
}

void GroundController::OnFirstFrame() {
    Data = GroundCellsData{};
    // A reset stores every cell as closed: none has initialised yet.
    if (GameController::Instance && GameController::Instance->ResetData)
        SaveData();
    else
        LoadData();
    for (size_t i = 0; i < SavedCellCount(GroundCellsList.size()); ++i)
        GroundCellsList[i]->Data.IsOpen = Data.CellIsOpen[i];
    INVOKE(CheckIslandCellsToEnableOpenMode, kInitialiseDelay);
}

void GroundController::CheckIslandCellsToEnableOpenMode() {
    for (GroundCell* cell : GroundCellsList)
        cell->InitializeCell();
    for (GroundCell* cell : GroundCellsList)
        if (!cell->Data.IsOpen) cell->CheckToEnableOpenMode();
}

void GroundController::SaveData() {
    for (size_t i = 0; i < SavedCellCount(GroundCellsList.size()); ++i)
        Data.CellIsOpen[i] = GroundCellsList[i]->Data.IsOpen;
    Save(GetEngine().GetStorage().Files(), Object().name, Data);
}

void GroundController::LoadData() {
    Data = Load(GetEngine().GetStorage().Files(), Object().name, GroundCellsData{});
}
} // namespace isle
