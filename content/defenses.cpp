#include "content/defenses.h"

#include "content/army.h"
#include "content/art/models.h"
#include "content/part_table.h"
#include "content/war_tuning.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "game/combat/healthbar.h"
#include "game/island/building_proccess.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_effect.h"

namespace isle::content {
namespace {
constexpr Color kStone{0.68f, 0.67f, 0.64f, 1};
constexpr Color kDarkStone{0.5f, 0.5f, 0.49f, 1};
constexpr Color kTimber{0.5f, 0.33f, 0.17f, 1};
// Our side's colour, as the soldiers wear it.
constexpr Color kBanner{0.15f, 0.6f, 0.58f, 1};

// clang-format off
// A round stone tower with a timber platform, four posts and our colour on its roof.
constexpr PartRow kTowerLook[] = {
    {"Base",     "cylinder.low", {0, 1.6f, 0},      {2.2f, 3.2f, 2.2f},   kStone},
    {"Ring",     "cylinder.low", {0, 0.3f, 0},      {2.5f, 0.6f, 2.5f},   kDarkStone},
    {"Platform", "box",          {0, 3.35f, 0},     {2.9f, 0.3f, 2.9f},   kTimber},
    {"Post",     "box",          {-1.2f, 4.0f, -1.2f}, {0.22f, 1.1f, 0.22f}, kTimber},
    {"Post",     "box",          {1.2f, 4.0f, -1.2f},  {0.22f, 1.1f, 0.22f}, kTimber},
    {"Post",     "box",          {-1.2f, 4.0f, 1.2f},  {0.22f, 1.1f, 0.22f}, kTimber},
    {"Post",     "box",          {1.2f, 4.0f, 1.2f},   {0.22f, 1.1f, 0.22f}, kTimber},
    {"Roof",     "cone.low",     {0, 5.1f, 0},      {3.2f, 1.4f, 3.2f},   kBanner},
};

// A stone wall on its footing, five crenels along the top and a banner on its front.
constexpr PartRow kWallLook[] = {
    {"Stones",  "box", {0, 0.8f, 0},                {6, 1.6f, 1.2f},     kStone},
    {"Footing", "box", {0, 0.15f, 0},               {6.3f, 0.3f, 1.4f},  kDarkStone},
    {"Crenel",  "box", {-2.6f + 1.3f * 0, 1.85f, 0}, {0.7f, 0.5f, 1.2f},  kStone},
    {"Crenel",  "box", {-2.6f + 1.3f * 1, 1.85f, 0}, {0.7f, 0.5f, 1.2f},  kStone},
    {"Crenel",  "box", {-2.6f + 1.3f * 2, 1.85f, 0}, {0.7f, 0.5f, 1.2f},  kStone},
    {"Crenel",  "box", {-2.6f + 1.3f * 3, 1.85f, 0}, {0.7f, 0.5f, 1.2f},  kStone},
    {"Crenel",  "box", {-2.6f + 1.3f * 4, 1.85f, 0}, {0.7f, 0.5f, 1.2f},  kStone},
    {"Banner",  "box", {0, 1.2f, -0.62f},           {0.8f, 1.0f, 0.04f}, kBanner},
};
// clang-format on

const SceneObject* EffectTemplate(Scene& scene, const char* name, const char* kind, Color color,
                                  float duration) {
    SceneObject* effect = scene.CreateTemplate(name);
    auto* particles = effect->AddComponent<ParticleEffect>();
    particles->kind = kind;
    particles->color = color;
    particles->duration = duration;
    return effect;
}

// The shared part of both: the record, the model that shows once built, the obstacle
// switched on 1 s after opening, the bar, the effects and the site.
template <class T>
T& Defense(Scene& scene, const DefenseTemplates& templates, const char* kind, Vec3 position,
           const std::string& identifier, Vec3 footprint, float barHeight, BuildingProccess* site) {
    SceneObject* root = scene.CreateObject(std::string(kind) + " " + identifier);
    root->transform.SetPosition(position);
    auto* building = root->AddComponent<T>();
    building->BuildingIdentifier = identifier;
    building->_fxImpactDamageHit = templates.hitSpark;
    building->_fxDestroyHit = templates.destroyBurst;
    // A child of the root, so the part positions given by the callers are measured from the ground
    // point the root stands on.
    SceneObject* model = scene.CreateObject("Model", &root->transform);
    building->_buildingModel = model;
    // The character walks around it; it goes with the model when the building falls.
    auto* solid = model->AddComponent<Collider>();
    solid->size = footprint;
    // Lifted by half the height so the box rests on the ground: the tower's footprint is 4 high,
    // its centre is at 2, and it fills 0 to 4.
    solid->center = {0, footprint.y * 0.5f, 0};
    // The obstacle stands on its own object beside the building, not under it: the building
    // swells a little at every blow, and the ground the soldiers walk on must not swell with it.
    SceneObject* blocker = scene.CreateObject(std::string(kind) + " " + identifier + " blocker");
    // With no parent to inherit from, the blocker needs the position set again; moving the root
    // later would leave it behind.
    blocker->transform.SetPosition(position);
    auto* obstacle = blocker->AddComponent<NavObstacle>();
    // The extra 0.4 is split over both sides, so the tower's 2.4 square blocks 2.8, a margin of
    // 0.2 all round. The height is not widened.
    obstacle->size = footprint + Vec3{0.4f, 0, 0.4f};
    obstacle->center = {0, footprint.y * 0.5f, 0};
    // Off until the building component takes over, so that the ground of an unbuilt defense stays
    // open to agents.
    obstacle->enabled = false;
    building->_navMeshObstacle = obstacle;
    building->_buildingInteractionZone = scene.CreateObject("InteractionZone", &root->transform);
    // Hung on the root and not on the model, so hiding the model does not hide the bar with it.
    building->_healthbar = AddHealthbar(scene, &root->transform, barHeight, 2.0f, kOurBarFill);
    // May be null for a defense without a site. The link back is left to the callers, because a
    // site keeps towers and walls in different fields.
    building->_buildingProccess = site;
    return *building;
}
} // namespace

DefenseTemplates BuildDefenseTemplates(Scene& scene, const SceneObject* arrow) {
    return {.arrow = arrow,
            .hitSpark = EffectTemplate(scene, "DefenseHitSpark", "sparks", {1, 0.85f, 0.4f, 1}, 0.4f),
            .destroyBurst =
                EffectTemplate(scene, "DefenseDestroyBurst", "burst", {0.7f, 0.65f, 0.58f, 1}, 1.2f)};
}

DefenseTower& BuildDefenseTower(Scene& scene, const DefenseTemplates& templates, Vec3 position,
                                const std::string& identifier, BuildingProccess* site) {
    auto& tower = Defense<DefenseTower>(scene, templates, "DefenseTower", position, identifier,
                                        {2.4f, 4, 2.4f}, 6.2f, site);
    tower.Health = kTowerTuning.health;
    tower._reloadDelay = kTowerTuning.reloadSeconds;
    tower._damage = kTowerTuning.damage;
    tower._arrowPrefab = templates.arrow;
    AddParts(scene, &tower._buildingModel->transform, kTowerLook);
    SceneObject* shot = scene.CreateObject("ShotPoint", &tower.GetTransform());
    shot->transform.SetLocalPosition({0, 4.1f, 0.8f});
    tower._shotPoint = &shot->transform;
    if (site) site->_openedTower = &tower;
    return tower;
}

DefenseWall& BuildDefenseWall(Scene& scene, const DefenseTemplates& templates, Vec3 position,
                              const std::string& identifier, BuildingProccess* site) {
    auto& wall = Defense<DefenseWall>(scene, templates, "DefenseWall", position, identifier, {6, 1.8f, 1.2f},
                                      3.0f, site);
    wall.Health = kWallTuning.health;
    AddParts(scene, &wall._buildingModel->transform, kWallLook);
    if (site) site->_openedWall = &wall;
    return wall;
}
} // namespace isle::content
