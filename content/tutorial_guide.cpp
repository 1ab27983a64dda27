/*
 * Connects the tutorial to an island that has already been built. It creates the help arrow and
 * the arrows' holder, fills the holder's references to buildings and ground cells, then makes one
 * hidden arrow per tutorial step over whatever that step waits for. Targets are found by name, tag
 * or component at the moment of the call, so the player, resources, construction sites, cells,
 * call zone and enemies must exist first. Something that cannot be found leaves a null pointer and
 * does not stop the build.
 */
#include "content/tutorial_guide.h"

#include <string>
#include <vector>

#include "content/island_plan.h"
#include "game/buildings/conversion_building.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/reward_chest.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/resources/resource_object.h"
#include "game/tutorial/arrow_bounce.h"
#include "game/tutorial/guide_arrow.h"
#include "game/tutorial/help_arrow.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
namespace {
constexpr Color kArrowColor{1.0f, 0.78f, 0.12f, 1};
constexpr Color kArrowGlow{0.45f, 0.30f, 0.02f, 1};

// Adds one coloured mesh to an arrow, placed in the parent's space. The mesh name doubles as the
// object's name.
void Piece(Scene& scene, Transform* parent, const char* mesh, const Vec3& position, const Vec3& size,
           const Vec3& angles) {
    SceneObject* o = scene.CreateObject(mesh, parent);
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalScale(size);
    o->transform.SetLocalEulerAngles(angles);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->MainMaterial().color = kArrowColor;
    r->MainMaterial().emission = kArrowGlow;
}

// A fat arrow pointing down, its tip at the arrow's origin; inactive until its step.
SceneObject* BuildArrow(Scene& scene, int step, Transform* target, float height, float towardCamera) {
    SceneObject* arrow = scene.CreateObject("TutorialArrow " + std::to_string(step));
    auto* follow = arrow->AddComponent<GuideArrow>();
    // The target is borrowed from the scene and may be null when the step has nothing to point at.
    follow->target = target;
    follow->height = height;
    follow->towardCamera = towardCamera;
    // The meshes hang under a separate Look object that carries ArrowBounce, while GuideArrow sits
    // on the outer one, so moving the look takes both pieces along.
    SceneObject* look = scene.CreateObject("Look", &arrow->transform);
    follow->look = look->AddComponent<ArrowBounce>();
    // Turned half a circle about x so the point faces down. Its centre at 0.6 is half its height
    // of 1.2, which puts the tip at the origin.
    Piece(scene, &look->transform, "cone", {0, 0.6f, 0}, {1.5f, 1.2f, 1.5f}, {180, 0, 0});
    Piece(scene, &look->transform, "cylinder", {0, 1.8f, 0}, {0.6f, 1.3f, 0.6f}, {0, 0, 0});
    arrow->SetActive(false);
    return arrow;
}

// Accepts a null site, so the result of SiteOf can be passed straight in.
Transform* ZoneOf(const BuildingProccess* site) {
    return site && site->_takeResourceZone ? &site->_takeResourceZone->transform : nullptr;
}

// The nearest source of a kind to where the character starts, on screen from the first
// frame: the first one to chop.
Transform* NearestSource(Scene& scene, const char* tag) {
    const SceneObject* player = scene.FindObject("Player");
    // Without a player the distance is measured from the world's origin.
    const Vec3 from = player ? player->transform.Position() : Vec3{0, 0, 0};
    Transform* best = nullptr;
    float bestDistance = 0;
    for (ResourceObject* source : scene.FindAll<ResourceObject>()) {
        if (source->Object().tag != tag) continue;
        const Vec3 d = source->GetTransform().Position() - from;
        // Squared distance over the ground, ignoring height. Squares sort in the same order as
        // distances, so no root is needed: offsets of 3 and 4 give 25.
        const float distance = d.x * d.x + d.z * d.z;
        // The first match is taken whatever its distance; on a tie the earlier one stays.
        if (!best || distance < bestDistance) {
            best = &source->GetTransform();
            bestDistance = distance;
        }
    }
    return best;
}

// The construction site that builds a guide building.
BuildingProccess* SiteOf(Scene& scene, GuideBuilding building) {
    // Goes from the building to its id, from the id to its plan, and from the plan's name to the
    // scene object. A break anywhere along the way gives null.
    const SitePlan* plan = SitePlanOf(GuideBuildingId(building));
    SceneObject* o = plan ? scene.FindObject(plan->name) : nullptr;
    return o ? o->GetComponent<BuildingProccess>() : nullptr;
}

// Returns the first filled slot in the order building, tower, wall, university, so callers need
// not know which kind a site opens.
OpenableBuilding* BuildingOf(const BuildingProccess* site) {
    if (!site) return nullptr;
    for (OpenableBuilding* b :
         {site->_openedBuilding, site->_openedTower, site->_openedWall, site->_openedUniversity})
        if (b) return b;
    return nullptr;
}

// Everything a step's arrow may stand over, found once in the built scene.
struct Targets {
    // Held by reference, so scene and holder must outlive this object; it is only used while the
    // guide is being built.
    Scene& scene;
    const TutorialArrowsHolder& holder;
    // Stays null when the scene has no call zone, and the wave steps then have no target.
    Transform* callZone = nullptr;
    std::vector<SceneObject*> chests; // by wave

    // Picks the place that fulfils the step. The result is fixed at build time, so a source chosen
    // here is the nearest to where the player stands at that moment.
    Transform* Of(const TutorialStep& step) const {
        switch (step.waits) {
        case StepWaits::ResourceCount: {
            // Indexed by resource kind, so the order must match the first four resource types.
            // Later kinds have no source to chop and get no target.
            static const char* const kTags[] = {"Wood", "Apple", "Stone", "Ore"};
            const int kind = Index(step.resource);
            return kind < 4 ? NearestSource(scene, kTags[kind]) : nullptr;
        }
        case StepWaits::BuildingOpen:
            // While the building is still to be opened, the arrow stands over the site's own
            // resource zone, not the finished building's.
            return ZoneOf(SiteOf(scene, step.building));
        case StepWaits::BuildingProducing:
        case StepWaits::SawmillBeforeSoldiers:
        case StepWaits::TroopsTraining: {
            // Where the building takes what it makes things from: its interaction zone.
            const auto* building =
                dynamic_cast<ConversionBuilding*>(BuildingOf(SiteOf(scene, step.building)));
            // The cast gives null both for a missing building and for one that converts nothing,
            // such as a wall.
            return building && building->_buildingInteractionZone
                       ? &building->_buildingInteractionZone->transform
                       : nullptr;
        }
        case StepWaits::CellOpen: {
            // In this kind of step, amount is a cell's tutorial number and not a quantity.
            GroundCell* cell = holder.Cell(step.amount);
            return cell && cell->_takeResourceZone ? &cell->_takeResourceZone->transform : nullptr;
        }
        case StepWaits::EnemiesBeaten:
        case StepWaits::WaveTimer:
            return callZone;
        case StepWaits::WaveWon: {
            // The chest of the wave just won.
            const size_t wave = static_cast<size_t>(step.amount - 1);
            // Wave 1 uses chest 0. An amount of 0 wraps to a huge index, fails the size test and
            // falls back to the call zone, as does a wave whose chest is missing.
            return wave < chests.size() && chests[wave] ? &chests[wave]->transform : callZone;
        }
        }
        // Reached by kinds of step that have no place in the world to show.
        return nullptr;
    }
};

void SetReferences(Scene& scene, TutorialArrowsHolder& holder) {
    // Leaves the reference null when the site has no building or its building is not a
    // ConversionBuilding.
    const auto conversion = [&](GuideBuilding b) {
        return dynamic_cast<ConversionBuilding*>(BuildingOf(SiteOf(scene, b)));
    };
    holder._sawmillBuilding = conversion(GuideBuilding::Sawmill);
    holder._soldierBuilding = conversion(GuideBuilding::Soldier);
    holder._archerBuilding = conversion(GuideBuilding::Archer);
    holder._bricksBuilding = conversion(GuideBuilding::Bricks);
    holder._towerBuilding = BuildingOf(SiteOf(scene, GuideBuilding::Tower));
    holder._universityBuilding = BuildingOf(SiteOf(scene, GuideBuilding::University));
    holder._wall1Building = BuildingOf(SiteOf(scene, GuideBuilding::Wall1));
    holder._wall2Building = BuildingOf(SiteOf(scene, GuideBuilding::Wall2));
    holder._wall3Building = BuildingOf(SiteOf(scene, GuideBuilding::Wall3));

    // Addresses of the holder's fields in numbered order, so that tutorial number n fills entry n
    // - 1.
    GroundCell** cells[kGuideCellCount] = {&holder._cell1, &holder._cell2, &holder._cell3, &holder._cell4,
                                           &holder._cell5, &holder._cell6, &holder._cell7, &holder._cell8,
                                           &holder._cell9, &holder._cell10};
    const GroundController* ground = scene.Find<GroundController>();
    const auto plans = IslandCellPlans();
    // Plans and ground cells are matched by index, so both lists must keep the same order. The
    // loop ends at the shorter list and does nothing without a ground controller.
    for (size_t i = 0; ground && i < plans.size() && i < ground->GroundCellsList.size(); ++i) {
        const int number = plans[i].tutorialNumber;
        // A plan numbered 3 at index 7 puts ground cell 7 into _cell3. Numbers outside the range
        // mark cells the tutorial does not use.
        if (number >= 1 && number <= kGuideCellCount) *cells[number - 1] = ground->GroundCellsList[i];
    }
}
} // namespace

const char* GuideBuildingId(GuideBuilding building) {
    // Must follow the order of GuideBuilding, because the enum value is the index and is not
    // checked. The ids must also match those known to SitePlanOf.
    static const char* const kIds[kGuideBuildingCount] = {"sawmill",      "warriors",      "archers",
                                                          "brickworks",   "defensetower1", "university",
                                                          "defensewall1", "defensewall2",  "defensewall3"};
    return kIds[static_cast<int>(building)];
}

void BuildTutorialGuide(Scene& scene) {
    scene.CreateObject("HelpArrow")->AddComponent<HelpArrow>();
    auto* holder = scene.CreateObject("TutorialArrowsHolder")->AddComponent<TutorialArrowsHolder>();
    // Runs before the arrows are built, because Targets asks the holder for its cells.
    SetReferences(scene, *holder);
    Targets targets{scene, *holder};
    if (const CallWaveZone* zone = scene.Find<CallWaveZone>()) targets.callZone = &zone->GetTransform();
    // A won wave's step stands over the chest its raft brought: taking the prizes ends the war.
    if (const EnemyController* enemies = scene.Find<EnemyController>())
        for (RewardChest* chest : enemies->_rewardChests)
            targets.chests.push_back(chest ? &chest->Object() : nullptr);
    // Every step gets an arrow, even one without a target, so an arrow's index is the same as its
    // step's.
    for (size_t i = 0; i < TutorialSteps().size(); ++i) {
        const TutorialStep& step = TutorialSteps()[i];
        // At a tree or rock the arrow stands in front of the crown; over a zone it hovers low.
        const bool source = step.waits == StepWaits::ResourceCount;
        holder->_arrows.push_back(BuildArrow(scene, static_cast<int>(i), targets.Of(step),
                                             source ? 3.0f : 2.0f, source ? 1.8f : 0));
    }
}
} // namespace isle::content
