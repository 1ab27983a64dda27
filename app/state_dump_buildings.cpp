/*
 * Lists the buildings in four passes over the scene, one per type, so the array is grouped:
 * conversion buildings, universities, towers, walls. Each pass starts from the common shape that
 * Entry makes, and only conversion buildings add to it.
 */
#include "app/state_dump.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/university.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
// Gives every kind the same basic keys, with production off and nothing queued for kinds that do
// not convert.
nlohmann::json Entry(const std::string& id, const char* kind, bool open) {
    return {{"id", id}, {"kind", kind}, {"open", open}, {"producing", false}, {"queued", 0}};
}
} // namespace

void DumpBuildings(Engine& engine, nlohmann::json& out) {
    nlohmann::json buildings = nlohmann::json::array();
    const Scene& scene = engine.GetScene();
    for (const ConversionBuilding* b : scene.FindAll<ConversionBuilding>()) {
        nlohmann::json entry =
            Entry(b->BuildingIdentifier, b->_isResourceBuilding ? "resource" : "troop", b->IsOpen());
        // Overwrites the two defaults from Entry; "makes" and "made" are new keys that the other
        // kinds do not have.
        entry["producing"] = b->ProducingIsActive;
        entry["queued"] = b->QueuedBatches();
        entry["makes"] = ResourceTypeName(b->_toType);
        entry["made"] = b->UnitsMade();
        buildings.push_back(std::move(entry));
    }
    for (const University* u : scene.FindAll<University>())
        buildings.push_back(Entry(u->BuildingIdentifier, "university", u->IsOpen()));
    for (const DefenseTower* t : scene.FindAll<DefenseTower>())
        buildings.push_back(Entry(t->BuildingIdentifier, "tower", t->IsOpen()));
    for (const DefenseWall* w : scene.FindAll<DefenseWall>())
        buildings.push_back(Entry(w->BuildingIdentifier, "wall", w->IsOpen()));
    out["buildings"] = std::move(buildings);
}
} // namespace isle::app
