/*
 * Turns the cell and site plans into game objects wired to each other. GrowIsland builds one
 * GroundCell per cell plan, links the cells and hands them to the GroundController. It then clears
 * scenery from building ground and makes a BuildingProccess and a building for each site plan.
 * Prerequisites are joined after that, since they refer to finished cells, sites and buildings.
 * Cells and sites are held in plan order, so an index into the plans is also an index into the
 * objects; buildings are found by id.
 */
#include "content/island_growth.h"

#include <map>
#include <string>
#include <vector>

#include "content/army.h"
#include "content/art/art.h"
#include "content/art/resource_pieces.h"
#include "content/buildings.h"
#include "content/defenses.h"
#include "content/ground_marks.h"
#include "content/island_edge.h"
#include "content/island_layout.h"
#include "content/island_plan.h"
#include "content/pop_effects.h"
#include "content/requirement_signs.h"
#include "content/wave_rafts.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/island/openable_building.h"
#include "game/island/resource_requirement_panel.h"
#include "platform/core/scene.h"
#include "platform/navigation/blocker.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle::content {
namespace {
// The icon names as the game components hold them.
const std::vector<std::string> kIcons(std::begin(kIconNames), std::end(kIconNames));

// Must give the same text as the names BuildIsland uses, such as "Cell 2,-1" for column 2, row -1.
// If the two differed, FindOrAddCell would miss the built cell and put an empty one in the same
// place.
std::string CellName(GridPlace p) {
    return "Cell " + std::to_string(p.column) + "," + std::to_string(p.row);
}

// One template per resource type, at the index equal to the type's value. The icon names must keep
// that same order.
std::vector<SceneObject*> PartTemplates(Scene& scene) {
    std::vector<SceneObject*> parts;
    for (int i = 0; i < kResourceTypeCount; ++i) {
        // Drops the first five characters of the icon name; substr throws if a name is shorter
        // than that.
        SceneObject* part = scene.CreateTemplate("ResourcePart " + kIcons[i].substr(5));
        part->transform.SetLocalScale(Vec3{0.8f});
        BuildResourcePiece(scene, &part->transform, static_cast<ResourceType>(i));
        parts.push_back(part);
    }
    return parts;
}

// A trigger the player walks into, shown as a glowing pad with the icon of what it takes.
SceneObject* BuildZone(Scene& scene, Transform* parent, const char* tag, Vec2 size, const std::string& icon) {
    SceneObject* zone = scene.CreateObject("TakeResourceZone", parent);
    zone->tag = tag;
    auto* trigger = zone->AddComponent<Collider>();
    trigger->isTrigger = true;
    // The pad's y is depth along the ground, so it becomes z here. Two high and centred at 1, the
    // trigger reaches from the ground up to 2.
    trigger->size = {size.x, 2, size.y};
    trigger->center = {0, 1, 0};
    DressHandInZone(scene, *zone, size, icon);
    return zone;
}

// The icon of the first thing a zone asks for; empty when it asks for nothing.
std::string FirstIcon(const Requirement (&list)[4]) {
    return list[0].count > 0 ? kIcons[static_cast<size_t>(list[0].type)] : std::string();
}

// Fills two parallel lists, where entry i of one belongs to entry i of the other. The first count
// of zero or less ends the list, so counts of 5, 3, 0, 2 give only 5 and 3.
template <class Owner> void SetRequirements(Owner& owner, const Requirement (&list)[4]) {
    for (const Requirement& r : list) {
        if (r.count <= 0) break;
        owner._reqTypes.push_back(r.type);
        owner._totalCounts.push_back(r.count);
    }
}

// Reuses the cell BuildIsland made, with its ground and scenery. A place outside that layout gets
// a root with three empty children, because BuildCell looks them up by name and uses the result
// without a null check.
SceneObject* FindOrAddCell(Scene& scene, SceneObject& island, GridPlace place) {
    const std::string name = CellName(place);
    if (Transform* found = island.transform.FindChild(name)) return &found->Object();
    SceneObject* root = scene.CreateObject(name, &island.transform);
    root->transform.SetLocalPosition({place.column * kCellSize, 0, place.row * kCellSize});
    for (const char* part : {"IslandCell", "ResourceContainer", "IslandMeshBlocker"})
        scene.CreateObject(part, &root->transform);
    return root;
}

GroundCell* BuildCell(Scene& scene, SceneObject& island, const CellPlan& plan,
                      const std::vector<SceneObject*>& parts) {
    SceneObject* root = FindOrAddCell(scene, island, plan.place);
    auto* cell = root->AddComponent<GroundCell>();
    cell->IsOpenFromStart = plan.openFromStart;
    cell->MinWaveNumberToOpen = plan.minWave;
    SetRequirements(*cell, plan.requirements);
    cell->_islandCell = &root->transform.FindChild("IslandCell")->Object();
    AddRiseDust(scene, *root, *cell->_islandCell);
    cell->_resourceContainer = &root->transform.FindChild("ResourceContainer")->Object();
    cell->_islandMeshBlocker = &root->transform.FindChild("IslandMeshBlocker")->Object();
    // While closed the cell is sea: nobody walks onto it. Open, its piece is ground that
    // agents find their way over (and the surface rises and turns with the piece).
    AddBlocker(*cell->_islandMeshBlocker, {0, 1, 0}, {kCellSize, 4, kCellSize});
    // Added only when the piece has no surface yet, so it never gets a second one from here. The
    // slab is 0.2 thick and centred 0.1 below the piece's origin, which puts its top exactly at
    // height 0.
    if (!cell->_islandCell->GetComponent<NavSurface>()) {
        auto* ground = cell->_islandCell->AddComponent<NavSurface>();
        ground->center = {0, -0.1f, 0};
        ground->size = {kCellSize, 0.2f, kCellSize};
    }

    cell->_takeResourceZone =
        BuildZone(scene, &root->transform, "IslandProccessZone", {3.5f, 3.5f}, FirstIcon(plan.requirements));
    cell->_takeResourceZone->SetActive(false);
    const SignHolder signs = BuildSignHolder(scene, &root->transform);
    cell->_resourcePanel = signs.holder;
    cell->_resourcePanel->SetActive(false);
    cell->_baseReqPanel = BuildRequirementSign(scene, signs.stack);
    cell->_resourceIcons = kIcons;
    cell->_resourcePartsPrefabs = parts;
    return cell;
}

// Works only while cells[i] was built from plans[i]. Gives null when no plan has the place, so
// callers decide what a missing cell means.
GroundCell* CellAt(const std::vector<GroundCell*>& cells, std::span<const CellPlan> plans, GridPlace place) {
    for (size_t i = 0; i < plans.size(); ++i)
        if (plans[i].place == place) return cells[i];
    return nullptr;
}

BuildingProccess* BuildSite(Scene& scene, const SitePlan& plan, const std::vector<GroundCell*>& cells,
                            std::span<const CellPlan> cellPlans, const std::vector<SceneObject*>& parts) {
    SceneObject* root = scene.CreateObject(plan.name);
    root->transform.SetPosition(plan.position);
    auto* site = root->AddComponent<BuildingProccess>();
    SetRequirements(*site, plan.requirements);
    site->_minWaveNumber = plan.minWave;
    // A place that no cell plan has goes in as a null entry rather than being skipped.
    for (int i = 0; i < plan.cellCount; ++i)
        site->_cellsWhatLaunchProcess.push_back(CellAt(cells, cellPlans, plan.cells[i]));

    SceneObject* contour = site->_buildingContourZone =
        scene.CreateObject("BuildingContourZone", &root->transform);
    DressBuildingPlot(scene, *contour, plan.outline);
    // In front of the outline, on the camera's side.
    site->_takeResourceZone =
        BuildZone(scene, &root->transform, "BuildProccessZone", kSiteZoneSize, FirstIcon(plan.requirements));
    // The zone's centre is in world coordinates, but the zone hangs under the site's root. Taking
    // the site's position away gives the local offset: a site at z 20 with its zone centred at z
    // 16 gets -4.
    site->_takeResourceZone->transform.SetLocalPosition(SiteZoneCentre(plan) - plan.position);
    const SignHolder signs = BuildSignHolder(scene, &root->transform);
    site->_resourcePanel = signs.holder;
    site->_resourcePanel->transform.SetLocalPosition({0, 1.2f, 0});
    site->_baseReqPanel = BuildRequirementSign(scene, signs.stack);
    site->_resourceIcons = kIcons;
    site->_resourcePartsPrefabs = parts;
    for (SceneObject* o : {contour, site->_takeResourceZone, site->_resourcePanel})
        o->SetActive(false);
    return site;
}

// The null check comes before the search because a std::string key cannot be made from a null
// pointer. A null id and an unknown id both give null.
OpenableBuilding* BuildingOf(const std::map<std::string, OpenableBuilding*>& buildings, const char* id) {
    const auto found = id ? buildings.find(id) : buildings.end();
    return found == buildings.end() ? nullptr : found->second;
}

// Each site waits for the buildings, walls and university its plan names; each cell for
// the buildings in its plan.
void LinkPrerequisites(const std::vector<BuildingProccess*>& sites, const std::vector<GroundCell*>& cells,
                       std::span<const CellPlan> cellPlans,
                       const std::map<std::string, OpenableBuilding*>& buildings) {
    const std::span<const SitePlan> sitePlans = ConstructionSitePlans();
    const SitePlan* university = nullptr;
    for (const SitePlan& plan : sitePlans)
        if (plan.kind == BuildingKind::University) university = &plan;
    // sites[i] belongs to sitePlans[i] because GrowIsland adds sites while walking the same list.
    for (size_t i = 0; i < sitePlans.size(); ++i) {
        const SitePlan& plan = sitePlans[i];
        for (const char* id : plan.buildings)
            if (id) sites[i]->_buildingsWhatLaunchProcess.push_back(BuildingOf(buildings, id));
        // A wall not built into the game yet stands as an empty entry, which keeps the site
        // hidden rather than letting it skip ahead.
        for (const char* id : plan.walls)
            if (id) sites[i]->_wallsWhatLaunchProcess.push_back(BuildingOf(buildings, id));
        // With no university among the plans this too adds an empty entry, as for the walls.
        if (plan.afterUniversity)
            sites[i]->_universityWhatLaunchProcess.push_back(
                university ? BuildingOf(buildings, university->id) : nullptr);
    }
    // Unlike the sites, a cell leaves out ids that have no building, so its list holds no empty
    // entries.
    for (size_t i = 0; i < cellPlans.size(); ++i)
        for (const char* id : cellPlans[i].openedBuildings)
            if (OpenableBuilding* building = BuildingOf(buildings, id))
                cells[i]->OpenedBuildings.push_back(building);
}

// Areas are flat, so their y is compared with the world's z. Edges count as inside: an area from 2
// to 6 with a margin of 1 takes in 1 to 7.
bool Inside(const GroundArea& area, Vec3 p, float margin) {
    return p.x >= area.min.x - margin && p.x <= area.max.x + margin && p.z >= area.min.y - margin &&
           p.z <= area.max.y + margin;
}

// Ground that must stay free: each building's footprint and the zone in front of it, the
// call zone's lane and the shop's spot.
std::vector<GroundArea> KeptClear() {
    std::vector<GroundArea> areas{CallZoneLane(), ShopStandSpot()};
    for (const SitePlan& plan : ConstructionSitePlans()) {
        const Vec2 at{plan.position.x, plan.position.z};
        // The outline is a full size, so half of it goes each way: 6 wide at x 10 covers 7 to 13.
        areas.push_back({at - plan.outline * 0.5f, at + plan.outline * 0.5f});
        const Vec3 zone = SiteZoneCentre(plan);
        areas.push_back(
            {Vec2{zone.x, zone.z} - kSiteZoneSize * 0.5f, Vec2{zone.x, zone.z} + kSiteZoneSize * 0.5f});
    }
    return areas;
}

// Trees, rocks and scenery where buildings, zones and the call zone's lane will be are
// left out of the island.
void ClearBuildingGround(Scene& scene, const std::vector<GroundCell*>& cells) {
    constexpr float kReach = 1.0f; // how far a tree's crown or a rock spreads
    const std::vector<GroundArea> areas = KeptClear();
    // Enemy cells are in this list as well, so each cell needs its _resourceContainer set before
    // this runs.
    for (GroundCell* cell : cells) {
        std::vector<SceneObject*> doomed;
        for (Transform* thing : cell->_resourceContainer->transform.Children())
            for (const GroundArea& area : areas)
                if (Inside(area, thing->Position(), kReach)) {
                    doomed.push_back(&thing->Object());
                    // One overlap is enough. Without the break, a thing within two areas would be
                    // listed, and destroyed, twice.
                    break;
                }
        // Destroyed after the search, so the container's children do not change while they are
        // being walked.
        for (SceneObject* o : doomed)
            scene.Destroy(o);
    }
}
} // namespace

void GrowIsland(Scene& scene, SceneObject& island) {
    const std::vector<SceneObject*> parts = PartTemplates(scene);
    const std::span<const CellPlan> plans = IslandCellPlans();
    std::vector<GroundCell*> cells;
    // Each plan adds exactly one cell, which keeps the indices matched. Wave 0 already counts as
    // an enemy cell; only a negative number means one of the island's own.
    for (const CellPlan& plan : plans)
        cells.push_back(plan.enemyWave >= 0 ? BuildEnemyCell(scene, plan.place)
                                            : BuildCell(scene, island, plan, parts));
    // A second pass, because a cell may link to one that comes later in the plans. Links to
    // unplanned places are dropped, while DirectionOpenCell becomes null if `from` matches no
    // plan.
    for (size_t i = 0; i < plans.size(); ++i) {
        for (int k = 0; k < plans[i].linkedCount; ++k)
            if (GroundCell* linked = CellAt(cells, plans, plans[i].linked[k]))
                cells[i]->ReadyToOpenLinkedCells.push_back(linked);
        cells[i]->DirectionOpenCell = CellAt(cells, plans, plans[i].from);
    }
    // The object's name is the island record's identifier in the save store.
    auto* ground = scene.CreateObject("GroundController")->AddComponent<GroundController>();
    ground->GroundCellsList = cells;

    ClearBuildingGround(scene, cells);
    std::vector<BuildingProccess*> sites;
    std::map<std::string, OpenableBuilding*> buildings;
    const DefenseTemplates defenses = BuildDefenseTemplates(scene, BuildArrowTemplate(scene));
    for (const SitePlan& plan : ConstructionSitePlans()) {
        BuildingProccess* site = BuildSite(scene, plan, cells, plans, parts);
        sites.push_back(site);
        OpenableBuilding* building = BuildBuilding(scene, plan, *site, parts, defenses);
        // Ids must be unique: a repeated one would replace the earlier building here, and
        // prerequisites would then point at the later one.
        buildings[plan.id] = building;
        if (plan.kind == BuildingKind::University)
            site->_openedUniversity = building;
        else if (plan.kind == BuildingKind::Tower)
            site->_openedTower = building;
        else if (plan.kind == BuildingKind::Wall)
            site->_openedWall = building;
        else
            site->_openedBuilding = building;
    }
    // Waits until the loop is done, since a site may name a building that stands later in the
    // plans.
    LinkPrerequisites(sites, cells, plans, buildings);

    // Takes in closed and enemy cells too, so the shore runs round the island at its full extent.
    std::vector<GridPlace> places;
    for (const CellPlan& plan : plans)
        places.push_back(plan.place);
    BuildIslandEdge(scene, places);
}
} // namespace isle::content
