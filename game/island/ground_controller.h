#pragma once
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/core/records.h"
#include "game/island/delivered_record.h"
#include "platform/core/component.h"
#include "platform/core/component_instance.h"

namespace isle {
class BuildingProccess;
class GroundCell;
class Storage;

// The registry of every island cell. Restores which cells are open at start-up, saves the
// open flags and re-checks the cells on request. The island record's identifier in the
// save store is the name of the controller's object.
//
// It also keeps what was handed to unfinished cells and construction sites (the delivered
// record), and saves it, the island record and the player record together.
class GroundController : public ComponentOf<GroundController>,
                         public IslandHooks,
                         public InstanceOf<GroundController> {
public:
    GroundController() = default;
    GroundController(const GroundController&) = default;

    // Set in the scene. The position in this list is the cell's slot in the saved record,
    // so cells are only ever added at the end.
    std::vector<GroundCell*> GroundCellsList;
    GroundCellsData Data;

    void OnCreated() override;
    void OnFirstFrame() override;

    // Every cell initialises again; every closed one checks whether it may be offered.
    void CheckIslandCellsToEnableOpenMode() override;
    // The island record, the delivered amounts and (outside a war) the player record.
    void SaveData() override;
    void LoadData();

    ~GroundController() override;

private:
    void SaveDelivered();
    void RestoreDelivered();

    // The construction sites whose amounts are kept, found on the first frame.
    std::vector<BuildingProccess*> _sites;
    Storage* _storage = nullptr;
    // The delivered record as last saved, refilled in place at every save.
    DeliveredData _delivered;
    // Saving before the record and the amounts are in memory would write the closed cells
    // of a fresh scene over the player's island.
    bool _loaded = false;
};
} // namespace isle
