#include "content/island_growth.h"

#include <map>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/buildings.h"
#include "content/island_edge.h"
#include "content/island_layout.h"
#include "content/island_plan.h"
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
const std::vector<std::string> kIcons = {"icon.wood",    "icon.apple", "icon.stone", "icon.ore",
                                         "icon.coin",    "icon.plank", "icon.brick", "icon.iron",
                                         "icon.warrior", "icon.archer"};
// The colour of each kind's flying part.
constexpr Color kPartColors[kResourceTypeCount] = {
    {0.60f, 0.40f, 0.22f, 1}, {0.85f, 0.15f, 0.12f, 1}, {0.62f, 0.62f, 0.66f, 1}, {0.35f, 0.30f, 0.45f, 1},
    {0.98f, 0.80f, 0.20f, 1}, {0.85f, 0.65f, 0.40f, 1}, {0.75f, 0.35f, 0.25f, 1}, {0.55f, 0.60f, 0.68f, 1},
    {0.25f, 0.45f, 0.85f, 1}, {0.30f, 0.65f, 0.30f, 1}};
constexpr Color kZoneColor{1.0f, 0.95f, 0.55f, 1};
constexpr Color kOutlineColor{1, 1, 1, 1};

std::string CellName(GridPlace p) {
    return "Cell " + std::to_string(p.column) + "," + std::to_string(p.row);
}

SceneObject* Box(Scene& scene, Transform* parent, const char* name, Vec3 position, Vec3 size, Color color) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalScale(size);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = "box";
    mesh->MainMaterial().color = color;
    mesh->castsShadow = false;
    return o;
}

std::vector<SceneObject*> PartTemplates(Scene& scene) {
    std::vector<SceneObject*> parts;
    for (int i = 0; i < kResourceTypeCount; ++i) {
        SceneObject* part = scene.CreateTemplate("ResourcePart " + kIcons[i].substr(5));
        part->transform.SetLocalScale(Vec3{0.35f});
        auto* mesh = part->AddComponent<MeshRenderer>();
        mesh->mesh = "box";
        mesh->MainMaterial().color = kPartColors[i];
        parts.push_back(part);
    }
    return parts;
}

} // namespace

// One sign: the icon on the left, the delivered amount and "/required" to its right,
// turned to the camera. The holder's scale sets the size, so the column keeps one unit
// between signs in the holder's own measure.
ResourceRequirementPanel* BuildPanel(Scene& scene, Transform* holder) {
    SceneObject* sign = scene.CreateObject("RequirementPanel", holder);
    auto* panel = sign->AddComponent<ResourceRequirementPanel>();
    SceneObject* icon = scene.CreateObject("Icon", &sign->transform);
    icon->transform.SetLocalPosition({-0.45f, 0, 0});
    panel->_resourceSprite = icon->AddComponent<SpriteRenderer>();
    panel->_resourceSprite->size = {0.8f, 0.8f};
    panel->_resourceSprite->faceCamera = true;
    const auto text = [&](const char* name, float x, TextAlign align) {
        SceneObject* o = scene.CreateObject(name, &sign->transform);
        o->transform.SetLocalPosition({x, 0, 0});
        auto* t = o->AddComponent<Text3D>();
        t->characterSize = 0.6f;
        t->align = align;
        t->faceCamera = true;
        return t;
    };
    panel->_currentCountText = text("CurrentCount", 0.55f, TextAlign::Right);
    panel->_totalCountText = text("TotalCount", 0.6f, TextAlign::Left);
    return panel;
}

SceneObject* PanelHolder(Scene& scene, Transform* parent) {
    SceneObject* holder = scene.CreateObject("ResourcePanel", parent);
    holder->transform.SetLocalScale(Vec3{2.2f});
    return holder;
}

namespace {
// A trigger the player walks into, shown as a flat mat.
SceneObject* BuildZone(Scene& scene, Transform* parent, const char* tag, Vec2 size) {
    SceneObject* zone = scene.CreateObject("TakeResourceZone", parent);
    zone->tag = tag;
    auto* trigger = zone->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->size = {size.x, 2, size.y};
    trigger->center = {0, 1, 0};
    Box(scene, &zone->transform, "Mat", {0, 0.02f, 0}, {size.x, 0.04f, size.y}, kZoneColor);
    return zone;
}

template <class Owner> void SetRequirements(Owner& owner, const Requirement (&list)[4]) {
    for (const Requirement& r : list) {
        if (r.count <= 0) break;
        owner._reqTypes.push_back(r.type);
        owner._totalCounts.push_back(r.count);
    }
}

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
    cell->_resourceContainer = &root->transform.FindChild("ResourceContainer")->Object();
    cell->_islandMeshBlocker = &root->transform.FindChild("IslandMeshBlocker")->Object();
    // While closed the cell is sea: nobody walks onto it. Open, its piece is ground that
    // agents find their way over (and the surface rises and turns with the piece).
    AddBlocker(*cell->_islandMeshBlocker, {0, 1, 0}, {kCellSize, 4, kCellSize});
    if (!cell->_islandCell->GetComponent<NavSurface>()) {
        auto* ground = cell->_islandCell->AddComponent<NavSurface>();
        ground->center = {0, -0.1f, 0};
        ground->size = {kCellSize, 0.2f, kCellSize};
    }

    cell->_takeResourceZone = BuildZone(scene, &root->transform, "IslandProccessZone", {3.5f, 3.5f});
    cell->_takeResourceZone->SetActive(false);
    cell->_resourcePanel = PanelHolder(scene, &root->transform);
    cell->_resourcePanel->SetActive(false);
    cell->_baseReqPanel = BuildPanel(scene, &cell->_resourcePanel->transform);
    cell->_resourceIcons = kIcons;
    cell->_resourcePartsPrefabs = parts;
    return cell;
}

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
    for (int i = 0; i < plan.cellCount; ++i)
        site->_cellsWhatLaunchProcess.push_back(CellAt(cells, cellPlans, plan.cells[i]));

    const Vec2 half = plan.outline * 0.5f;
    SceneObject* contour = site->_buildingContourZone =
        scene.CreateObject("BuildingContourZone", &root->transform);
    const float line = 0.15f;
    Box(scene, &contour->transform, "Edge", {0, 0.03f, half.y}, {plan.outline.x, 0.06f, line}, kOutlineColor);
    Box(scene, &contour->transform, "Edge", {0, 0.03f, -half.y}, {plan.outline.x, 0.06f, line},
        kOutlineColor);
    Box(scene, &contour->transform, "Edge", {half.x, 0.03f, 0}, {line, 0.06f, plan.outline.y}, kOutlineColor);
    Box(scene, &contour->transform, "Edge", {-half.x, 0.03f, 0}, {line, 0.06f, plan.outline.y},
        kOutlineColor);
    // In front of the outline, on the camera's side.
    site->_takeResourceZone = BuildZone(scene, &root->transform, "BuildProccessZone", kSiteZoneSize);
    site->_takeResourceZone->transform.SetLocalPosition(SiteZoneCentre(plan) - plan.position);
    site->_resourcePanel = PanelHolder(scene, &root->transform);
    site->_resourcePanel->transform.SetLocalPosition({0, 1.2f, 0});
    site->_baseReqPanel = BuildPanel(scene, &site->_resourcePanel->transform);
    site->_resourceIcons = kIcons;
    site->_resourcePartsPrefabs = parts;
    for (SceneObject* o : {contour, site->_takeResourceZone, site->_resourcePanel})
        o->SetActive(false);
    return site;
}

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
    for (size_t i = 0; i < sitePlans.size(); ++i) {
        const SitePlan& plan = sitePlans[i];
        for (const char* id : plan.buildings)
            if (id) sites[i]->_buildingsWhatLaunchProcess.push_back(BuildingOf(buildings, id));
        // A wall not built into the game yet stands as an empty entry, which keeps the site
        // hidden rather than letting it skip ahead.
        for (const char* id : plan.walls)
            if (id) sites[i]->_wallsWhatLaunchProcess.push_back(BuildingOf(buildings, id));
        if (plan.afterUniversity)
            sites[i]->_universityWhatLaunchProcess.push_back(
                university ? BuildingOf(buildings, university->id) : nullptr);
    }
    for (size_t i = 0; i < cellPlans.size(); ++i)
        for (const char* id : cellPlans[i].openedBuildings)
            if (OpenableBuilding* building = BuildingOf(buildings, id))
                cells[i]->OpenedBuildings.push_back(building);
}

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
    for (GroundCell* cell : cells) {
        std::vector<SceneObject*> doomed;
        for (Transform* thing : cell->_resourceContainer->transform.Children())
            for (const GroundArea& area : areas)
                if (Inside(area, thing->Position(), kReach)) {
                    doomed.push_back(&thing->Object());
                    break;
                }
        for (SceneObject* o : doomed)
            scene.Destroy(o);
    }
}
} // namespace

void GrowIsland(Scene& scene, SceneObject& island) {
    const std::vector<SceneObject*> parts = PartTemplates(scene);
    const std::span<const CellPlan> plans = IslandCellPlans();
    std::vector<GroundCell*> cells;
    for (const CellPlan& plan : plans)
        cells.push_back(plan.enemyWave >= 0 ? BuildEnemyCell(scene, plan.place)
                                            : BuildCell(scene, island, plan, parts));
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
    for (const SitePlan& plan : ConstructionSitePlans()) {
        BuildingProccess* site = BuildSite(scene, plan, cells, plans, parts);
        sites.push_back(site);
        OpenableBuilding* building = BuildBuilding(scene, plan, *site, parts);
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
    LinkPrerequisites(sites, cells, plans, buildings);

    std::vector<GridPlace> places;
    for (const CellPlan& plan : plans)
        places.push_back(plan.place);
    BuildIslandEdge(scene, places);
}
} // namespace isle::content
