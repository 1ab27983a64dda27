#pragma once
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/core/records.h"
#include "platform/core/component.h"

namespace isle {
class GroundCell;

// The registry of every island cell. Restores which cells are open at start-up, saves the
// open flags and re-checks the cells on request. The island record's identifier in the
// save store is the name of the controller's object.
class GroundController : public ComponentOf<GroundController>, public IslandHooks {
public:
    static GroundController* Instance;

    GroundController() = default;
    GroundController(const GroundController&) = default;
    ~GroundController() override;

    // Set in the scene. The position in this list is the cell's slot in the saved record,
    // so cells are only ever added at the end.
    std::vector<GroundCell*> GroundCellsList;
    GroundCellsData Data;

    void OnCreated() override;
    void OnFirstFrame() override;

    // Every cell initialises again; every closed one checks whether it may be offered.
    void CheckIslandCellsToEnableOpenMode() override;
    void SaveData() override;
    void LoadData();
};
} // namespace isle
