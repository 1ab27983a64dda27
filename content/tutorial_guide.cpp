#include "content/tutorial_guide.h"

#include <string>
#include <vector>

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

void Piece(Scene& scene, Transform* parent, const char* mesh, Vec3 position, Vec3 size, Vec3 angles) {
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
SceneObject* BuildArrow(Scene& scene, int step, Transform* target, float height) {
    SceneObject* arrow = scene.CreateObject("TutorialArrow " + std::to_string(step));
    auto* follow = arrow->AddComponent<GuideArrow>();
    follow->target = target;
    follow->height = height;
    SceneObject* look = scene.CreateObject("Look", &arrow->transform);
    look->AddComponent<ArrowBounce>();
    Piece(scene, &look->transform, "cone", {0, 0.6f, 0}, {1.5f, 1.2f, 1.5f}, {180, 0, 0});
    Piece(scene, &look->transform, "cylinder", {0, 1.8f, 0}, {0.6f, 1.3f, 0.6f}, {0, 0, 0});
    arrow->SetActive(false);
    return arrow;
}

Transform* ZoneOf(BuildingProccess* site) {
    return site && site->_takeResourceZone ? &site->_takeResourceZone->transform : nullptr;
}

// The nearest source of a kind ahead of where the character starts (the camera looks
// ahead): the first one to chop.
Transform* NearestSource(Scene& scene, const char* tag) {
    const SceneObject* player = scene.FindObject("Player");
    const Vec3 from = player ? player->transform.Position() : Vec3{0, 0, 0};
    Transform* best = nullptr;
    float bestDistance = 0;
    for (ResourceObject* source : scene.FindAll<ResourceObject>()) {
        if (source->Object().tag != tag) continue;
        const Vec3 d = source->GetTransform().Position() - from;
        if (d.z < 0) continue;
        const float distance = d.x * d.x + d.z * d.z;
        if (!best || distance < bestDistance) {
            best = &source->GetTransform();
            bestDistance = distance;
        }
    }
    return best;
}

BuildingProccess* Site(Scene& scene, const char* name) {
    SceneObject* o = scene.FindObject(name);
    return o ? o->GetComponent<BuildingProccess>() : nullptr;
}

const char* SiteName(GuideBuilding b) {
    switch (b) {
    case GuideBuilding::Sawmill:
        return "SawmillBuildingProccess";
    case GuideBuilding::Soldier:
        return "WarriorsBuildingProccess";
    default:
        return "";
    }
}

Transform* StepTarget(Scene& scene, const TutorialArrowsHolder& holder, const TutorialStep& step) {
    switch (step.waits) {
    case StepWaits::ResourceCount: {
        static const char* const kTags[] = {"Wood", "Apple", "Stone", "Ore"};
        const int kind = Index(step.resource);
        return kind < 4 ? NearestSource(scene, kTags[kind]) : nullptr;
    }
    case StepWaits::BuildingOpen:
    case StepWaits::BuildingProducing:
    case StepWaits::SawmillBeforeSoldiers:
    case StepWaits::TroopsTraining:
        return ZoneOf(Site(scene, SiteName(step.building)));
    case StepWaits::CellOpen: {
        GroundCell* cell = holder.Cell(step.amount);
        return cell && cell->_takeResourceZone ? &cell->_takeResourceZone->transform : nullptr;
    }
    case StepWaits::EnemiesBeaten:
    case StepWaits::WaveWon:
    case StepWaits::WaveTimer:
        return nullptr;
    }
    return nullptr;
}
} // namespace

void BuildTutorialGuide(Scene& scene) {
    scene.CreateObject("HelpArrow")->AddComponent<HelpArrow>();
    auto* holder = scene.CreateObject("TutorialArrowsHolder")->AddComponent<TutorialArrowsHolder>();
    for (size_t i = 0; i < TutorialSteps().size(); ++i) {
        const TutorialStep& step = TutorialSteps()[i];
        // Over a tree or rock the arrow clears the crown; over a zone it hovers low.
        const float height = step.waits == StepWaits::ResourceCount ? 5.5f : 2.0f;
        holder->_arrows.push_back(
            BuildArrow(scene, static_cast<int>(i), StepTarget(scene, *holder, step), height));
    }
}
} // namespace isle::content
