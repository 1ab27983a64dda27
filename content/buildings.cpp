/*
 * Puts together a working building for a site: the game component, the model with its blocker, the
 * zone the player stands in, and the panels. BuildBuilding picks the route by kind: defenses go to
 * their own builders, kinds listed in kConversions to ConversionBuildingAt, and what remains to
 * UniversityAt. These create the objects and wire them into the component's fields; the behaviour
 * is in the components. Model and zone start inactive, and the panels hang from the model, so they
 * appear and vanish with it. The model therefore has to exist before its panels are built.
 */
#include "content/buildings.h"

#include <string>

#include "content/art/art.h"
#include "content/building_art.h"
#include "content/building_models.h"
#include "content/defenses.h"
#include "content/pop_effects.h"
#include "game/buildings/converse_resource_button.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/resource_conversion_canvas.h"
#include "game/buildings/resource_deploying_canvas.h"
#include "game/buildings/university.h"
#include "game/buildings/upgrade_button.h"
#include "game/buildings/upgrade_canvas.h"
#include "game/buildings/world_fill.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "game/island/building_proccess.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/navigation/blocker.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle::content {
namespace {
using RT = ResourceType;

// What each conversion building turns into what. Troop buildings stop at the army maximum.
struct Conversion {
    BuildingKind kind;
    const char* title;
    RT from;
    int fromCount;
    RT to;
    int toCount;
    float seconds;
    int troopMaximum; // 0: a resource building
};
// Read a row as: Barracks turns 5 apples into 1 warrior in 6 seconds, up to 12. A kind may appear
// once, since the lookup stops at the first match. University is left out on purpose of the
// lookup, because a missing row is what leads to UniversityAt.
constexpr Conversion kConversions[] = {
    {BuildingKind::Sawmill, "Sawmill", RT::Wood, 3, RT::Plank, 1, 4, 0},
    {BuildingKind::Brickworks, "Brickworks", RT::Stone, 3, RT::Brick, 1, 5, 0},
    {BuildingKind::Forge, "Forge", RT::Ore, 3, RT::Iron, 1, 6, 0},
    {BuildingKind::Barracks, "Barracks", RT::Apple, 5, RT::Warrior, 1, 6, 12},
    {BuildingKind::ArcheryRange, "Archery range", RT::Wood, 5, RT::Archer, 1, 7, 12},
};

// One price list for all four abilities, by level.
const std::vector<int> kUniversityPrices = {10, 20, 35, 55, 80, 110, 150, 200};

// Panels turn to the camera as a whole (it looks down at 50 degrees and never turns
// sideways), so their pieces stay laid out in one plane.
const Vec3 kFacingCamera{50, 0, 0};
constexpr Color kZoneMat{0.75f, 0.92f, 1.0f, 1};
constexpr Color kPlateColor{0.99f, 0.94f, 0.78f, 1};
constexpr Color kAllPlateColor{0.80f, 0.95f, 0.70f, 1};
constexpr Color kInkText{0.16f, 0.12f, 0.10f, 1};

// Copies the icon names in table order. Elsewhere here the same table is read with Index(type), so
// its order has to follow ResourceType.
std::vector<std::string> Icons() {
    return {std::begin(kIconNames), std::end(kIconNames)};
}

// Null means that the kind converts nothing; BuildBuilding relies on that to choose the
// university.
const Conversion* ConversionOf(BuildingKind kind) {
    for (const Conversion& c : kConversions)
        if (c.kind == kind) return &c;
    return nullptr;
}

// The position is local to the parent, not a place in the world.
SceneObject* Child(Scene& scene, Transform* parent, const char* name, Vec3 at) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    return o;
}

SpriteRenderer* Sprite(Scene& scene, Transform* parent, const char* name, Vec3 at, Vec2 size,
                       const std::string& sprite, Color color = {1, 1, 1, 1}) {
    auto* r = Child(scene, parent, name, at)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->color = color;
    return r;
}

Text3D* Text(Scene& scene, Transform* parent, const char* name, Vec3 at, float size,
             TextAlign align = TextAlign::Center) {
    auto* t = Child(scene, parent, name, at)->AddComponent<Text3D>();
    t->characterSize = size;
    t->align = align;
    return t;
}

// The zone the player stands in to use the building, shown as a pale mat.
SceneObject* InteractionZone(Scene& scene, Transform* root, const SitePlan& plan, const char* tag) {
    // The centre comes in world coordinates while the child needs a local offset, hence the
    // subtraction. This holds because the root stands at plan.position without rotation or scale.
    SceneObject* zone = Child(scene, root, tag, SiteZoneCentre(plan) - plan.position);
    zone->tag = tag;
    auto* trigger = zone->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->size = {kSiteZoneSize.x, 2, kSiteZoneSize.y};
    // Raised by half its height of 2, so the trigger reaches from the ground up to 2.
    trigger->center = {0, 1, 0};
    SceneObject* mat = Child(scene, &zone->transform, "Mat", {0, 0.02f, 0});
    // 0.04 thick and centred at 0.02, so the mat rests on the ground. The scale is on the mat
    // alone, which leaves the zone's collider at its own size.
    mat->transform.SetLocalScale({kSiteZoneSize.x, 0.04f, kSiteZoneSize.y});
    auto* mesh = mat->AddComponent<MeshRenderer>();
    mesh->mesh = "box";
    mesh->MainMaterial().color = kZoneMat;
    mesh->castsShadow = false;
    // Starts switched off, like the model; the building has to activate it.
    zone->SetActive(false);
    return zone;
}

// The model, hidden until built; a solid, walked-around block while it stands.
SceneObject* Model(Scene& scene, Transform* root, const SitePlan& plan, NavObstacle*& obstacle) {
    // Returns the model and hands the obstacle back through the reference parameter. The blocker
    // is a child of the model, so switching the model off takes the block away too and the hidden
    // site can be walked across.
    SceneObject* model = BuildBuildingModel(scene, root, plan.kind, plan.outline);
    SceneObject* blocker = Child(scene, &model->transform, "Blocker", {0, 0, 0});
    AddBlocker(*blocker, {0, 1, 0}, {plan.outline.x, 2, plan.outline.y});
    // Has to come after AddBlocker, which is what puts the obstacle on the object.
    obstacle = blocker->GetComponent<NavObstacle>();
    // Hidden until its record says it stands.
    model->SetActive(false);
    return model;
}

// While producing, the building breathes a little; a pause settles it back.
Animator* ProductionAnimator(SceneObject& model) {
    auto* animator = model.AddComponent<Animator>();
    animator->AddState({.name = "Idle", .length = 1, .loop = true});
    animator->AddState(
        {.name = "Production",
         .length = 0.8f,
         .loop = true,
         .callbacks = {.update = [](Animator& a, float t) {
             // A full sine turn as t goes from 0 to 1. Height moves against width: at beat 1 the
             // body is 1.03 wide and 0.96 tall, at -1 it is 0.97 wide and 1.04 tall, so it seems
             // to keep its volume.
             const float beat = std::sin(t * 6.2831853f);
             a.GetTransform().SetLocalScale({1 + 0.03f * beat, 1 - 0.04f * beat, 1 + 0.03f * beat});
         }}});
    // Off from the start, so the body keeps still until production switches the animator on.
    animator->enabled = false;
    return animator;
}

// Builds the panel that shows the progress of a conversion. The canvas component sits on the
// holder and the visible pieces on a child, so the panel can be changed or hidden without touching
// the object that carries the component.
ResourceConversionCanvas* ProgressPanel(Scene& scene, Transform* root, float height) {
    SceneObject* holder = Child(scene, root, "ConversionCanvas", {0, height + 0.9f, 0});
    holder->transform.SetLocalEulerAngles(kFacingCamera);
    auto* canvas = holder->AddComponent<ResourceConversionCanvas>();
    SceneObject* panel = Child(scene, &holder->transform, "ResourcePanel", {0, 0, 0});
    canvas->_resourcePanel = &panel->transform;
    Transform* p = &panel->transform;
    // The holder is turned like the camera, so local z runs away from the viewer: 0.02 lies behind
    // 0.01, and 0.01 behind 0. The other panels layer their pieces in the same way.
    Sprite(scene, p, "Back", {0, 0, 0.02f}, {3.0f, 1.1f}, "panel.back");
    canvas->_resourceIcon = Sprite(scene, p, "Icon", {-1.0f, 0, 0}, {0.85f, 0.85f}, "");
    // A separate dark text just behind the counter, 0.03 to the right and 0.04 lower. It needs the
    // same string as the counter, which is why the canvas is given both.
    canvas->_resourceCounterTextShadow =
        Text(scene, p, "CounterShadow", {-0.45f, -0.04f, 0.01f}, 0.6f, TextAlign::Left);
    canvas->_resourceCounterTextShadow->color = {0, 0, 0, 0.6f};
    canvas->_resourceCounterText = Text(scene, p, "Counter", {-0.48f, 0, 0}, 0.6f, TextAlign::Left);
    Sprite(scene, p, "BarBack", {0.15f, 0, 0.01f}, {1.25f, 0.3f}, "panel.plate", {0.2f, 0.2f, 0.25f, 1})
        ->pivot = {0, 0.5f};
    SpriteRenderer* bar =
        Sprite(scene, p, "Bar", {0.15f, 0, 0}, {1.25f, 0.3f}, "panel.plate", {0.98f, 0.80f, 0.20f, 1});
    // Pivot at the middle of the left edge, as on the bar's back, so a change of width moves the
    // right end alone. At the full 1.25 the bar spans x 0.15 to 1.4.
    bar->pivot = {0, 0.5f};
    auto* fill = bar->Object().AddComponent<WorldFill>();
    fill->_bar = bar;
    // Must equal the width given to the bar and its back above, or a full bar would not match the
    // frame behind it.
    fill->_fullWidth = 1.25f;
    fill->SetFillAmount(0);
    canvas->_resourceProccessFiller = fill;
    canvas->_resourceCollection = Icons();
    return canvas;
}

// One button offering a conversion, with source icon and count on the left and product on the
// right. The flag makes it the "all" variant and gives it the green plate.
ConverseResourceButton* DeployButton(Scene& scene, Transform* parent, const char* name, Vec3 at, bool all,
                                     ConversionBuilding& building) {
    SceneObject* o = Child(scene, parent, name, at);
    auto* tap = o->AddComponent<Collider>();
    tap->isTrigger = true;
    tap->acceptsTaps = true;
    // The same width and height as the plate, so the whole plate takes taps. Change both together.
    tap->size = {3.0f, 1.6f, 0.2f};
    Transform* b = &o->transform;
    Sprite(scene, b, "Plate", {0, 0, 0.02f}, {3.0f, 1.6f}, "panel.plate", all ? kAllPlateColor : kPlateColor);
    auto* button = o->AddComponent<ConverseResourceButton>();
    button->_isAllButton = all;
    button->_buildingHolder = &building;
    button->_resourceIconsCollection = Icons();
    button->_resourceFromImage = Sprite(scene, b, "FromIcon", {-0.95f, 0.2f, 0}, {0.8f, 0.8f}, "");
    button->_resourceToImage = Sprite(scene, b, "ToIcon", {0.95f, 0.2f, 0}, {0.8f, 0.8f}, "");
    Sprite(scene, b, "Arrow", {0, 0.2f, 0.01f}, {0.6f, 0.6f}, "panel.arrow", {0.35f, 0.3f, 0.25f, 1});
    button->_resourceFromText = Text(scene, b, "FromCount", {-0.95f, -0.48f, 0}, 0.55f);
    button->_resourceToText = Text(scene, b, "ToCount", {0.95f, -0.48f, 0}, 0.55f);
    for (Text3D* t : {button->_resourceFromText, button->_resourceToText})
        t->color = {1, 1, 1, 1};
    return button;
}

ResourceDeployingCanvas* DeployPanel(Scene& scene, Transform* root, float height, const Conversion& c,
                                     ConversionBuilding& building) {
    SceneObject* holder = Child(scene, root, "DeployingCanvas", {0, height + 3.7f, -0.6f});
    holder->transform.SetLocalEulerAngles(kFacingCamera);
    Transform* h = &holder->transform;
    auto* canvas = holder->AddComponent<ResourceDeployingCanvas>();
    // White with alpha 0, so the background is invisible until its alpha is raised. The dark
    // colour is in the sprite itself.
    canvas->_resourceBackground =
        Sprite(scene, h, "Background", {0, 0.25f, 0.05f}, {7.6f, 3.4f}, "panel.back", {1, 1, 1, 0});
    // Created before the panel's first frame runs, so they settle hidden first.
    canvas->_buttonOne = DeployButton(scene, h, "ButtonOne", {-1.65f, 0, 0}, false, building);
    // Buttons are 3.0 wide and centred at -1.65 and 1.65, which leaves 0.3 between them and keeps
    // both within the 7.6 wide background.
    canvas->_buttonAll = DeployButton(scene, h, "ButtonAll", {1.65f, 0, 0}, true, building);
    // For troops the name moves left by 0.6 to make room for the sign and counter.
    Text3D* name = Text(scene, h, "BuildingName", {c.troopMaximum > 0 ? -0.6f : 0.0f, 1.35f, 0}, 0.6f);
    name->text = c.title;
    canvas->_buildingName = &name->Object();
    canvas->_buildingName->SetActive(false);
    // Resource buildings skip this, so their canvas gets neither a sign nor a counter here.
    if (c.troopMaximum > 0) {
        // The troop's sign and the army counter (living and queued / maximum) beside the name.
        canvas->_maxSign =
            &Sprite(scene, h, "MaxSign", {1.75f, 1.35f, 0}, {0.7f, 0.7f}, kIconNames[Index(c.to)])->Object();
        canvas->_fighterCounter = Text(scene, h, "FighterCounter", {2.15f, 1.35f, 0}, 0.6f, TextAlign::Left);
    }
    return canvas;
}

OpenableBuilding* ConversionBuildingAt(Scene& scene, SceneObject& root, const SitePlan& plan,
                                       const Conversion& c, BuildingProccess& site,
                                       const std::vector<SceneObject*>& parts) {
    auto* building = root.AddComponent<ConversionBuilding>();
    building->BuildingIdentifier = plan.id;
    // The table has no separate flag: a maximum of 0 marks a resource building. Sawmill has 0,
    // Barracks 12.
    building->_isResourceBuilding = c.troopMaximum == 0;
    building->_maxResourceCount = c.troopMaximum;
    building->_isWarriors = c.to == RT::Warrior;
    building->_isArchers = c.to == RT::Archer;
    building->_fromType = c.from;
    building->_fromCount = c.fromCount;
    building->_toType = c.to;
    building->_toCount = c.toCount;
    building->_conversionTime = c.seconds;
    building->_buildingProccess = &site;
    const int from = Index(c.from);
    // The parts are indexed by resource type. A list too short for this type gives a null prefab
    // instead of a read past its end.
    building->_resourceFromPrefab = from < static_cast<int>(parts.size()) ? parts[from] : nullptr;

    const float height = BuildingModelHeight(plan.kind);
    // Also fills _navMeshObstacle through the reference. The animator, icon and panels below need
    // this model.
    building->_buildingModel = Model(scene, &root.transform, plan, building->_navMeshObstacle);
    AddPopBurst(scene, root, *building->_buildingModel);
    // What shows only once it is built hangs from the model: the body that works, the
    // product icon and the panels.
    Transform* model = &building->_buildingModel->transform;
    // On the body and not on the model, so the panels, icon and blocker do not pulse along. The
    // child is used unchecked and must be named "Body".
    building->_produceAnimator = ProductionAnimator(model->FindChild("Body")->Object());
    building->_buildingInteractionZone =
        InteractionZone(scene, &root.transform, plan, "BuildInteractionZone");
    // Hangs from the root, like the zone, so hiding the model does not switch it off.
    building->_buildingResourceTakePoint =
        &Child(scene, &root.transform, "ResourceTakePoint", {0, 1.2f, 0})->transform;
    // Troop buildings get no product icon, so _resourceIcon is not set for them here.
    if (building->_isResourceBuilding) {
        SpriteRenderer* icon =
            Sprite(scene, model, "ProductIcon", {0, height + 0.2f, 0}, {1, 1}, kIconNames[Index(c.to)]);
        icon->faceCamera = true;
        building->_resourceIcon = &icon->Object();
    }
    building->_conversionCanvas = ProgressPanel(scene, model, height);
    building->_deployingCanvas = DeployPanel(scene, model, height, c, *building);
    return building;
}

UpgradeButton* AbilityButton(Scene& scene, Transform* parent, Vec3 at, UpgradePlayerAbilities ability,
                             University& university) {
    SceneObject* o = Child(scene, parent, "UpgradeButton", at);
    auto* tap = o->AddComponent<Collider>();
    tap->isTrigger = true;
    tap->acceptsTaps = true;
    // Matches the plate's 2.6 by 1.5, so the tap area is what the player sees.
    tap->size = {2.6f, 1.5f, 0.2f};
    Transform* b = &o->transform;
    Sprite(scene, b, "Plate", {0, 0, 0.02f}, {2.6f, 1.5f}, "panel.plate", kPlateColor);
    auto* button = o->AddComponent<UpgradeButton>();
    button->UpgradeAbility = ability;
    button->_university = &university;
    // The ability's number picks the picture, so kAbilityIconNames must keep the order of
    // UpgradePlayerAbilities.
    button->_upgradeIconImage =
        Sprite(scene, b, "AbilityIcon", {-0.7f, 0, 0}, {1.0f, 1.0f}, kAbilityIconNames[Index(ability)]);
    button->_resourceFromImage =
        Sprite(scene, b, "CoinIcon", {0.25f, 0, 0}, {0.6f, 0.6f}, kIconNames[Index(RT::Coin)]);
    button->_priceText = Text(scene, b, "Price", {0.6f, 0, 0}, 0.55f, TextAlign::Left);
    button->_priceText->color = kInkText;
    button->_priceText->outline = {1, 1, 1, 0.6f};
    return button;
}

// Same outline as ConversionBuildingAt, with an upgrade panel in place of the two conversion
// panels. All four abilities share this one panel and price list.
OpenableBuilding* UniversityAt(Scene& scene, SceneObject& root, const SitePlan& plan,
                               BuildingProccess& site) {
    auto* university = root.AddComponent<University>();
    university->BuildingIdentifier = plan.id;
    university->_buildingProccess = &site;
    university->_prices = kUniversityPrices;
    university->_buildingModel = Model(scene, &root.transform, plan, university->_navMeshObstacle);
    AddPopBurst(scene, root, *university->_buildingModel);
    university->_buildingInteractionZone =
        InteractionZone(scene, &root.transform, plan, "UniversityInteractionZone");

    const float height = BuildingModelHeight(plan.kind);
    SceneObject* holder =
        Child(scene, &university->_buildingModel->transform, "UpgradeCanvas", {0, height + 2.4f, -0.6f});
    holder->transform.SetLocalEulerAngles(kFacingCamera);
    Transform* h = &holder->transform;
    SpriteRenderer* back =
        Sprite(scene, h, "Background", {0, 0.3f, 0.05f}, {6.6f, 4.6f}, "panel.back", {1, 1, 1, 0});
    std::vector<UpgradeButton*> buttons;
    // Top left, top right, bottom left, bottom right. The index doubles as the ability's number,
    // so ability 2 sits at the bottom left. Plates of 2.6 by 1.5 leave gaps of 0.3 across and 0.2
    // down.
    const Vec3 places[4] = {{-1.45f, 0.85f, 0}, {1.45f, 0.85f, 0}, {-1.45f, -0.85f, 0}, {1.45f, -0.85f, 0}};
    for (int i = 0; i < 4; ++i)
        buttons.push_back(
            AbilityButton(scene, h, places[i], static_cast<UpgradePlayerAbilities>(i), *university));
    Text3D* name = Text(scene, h, "BuildingName", {0, 2.0f, 0}, 0.6f);
    name->text = "University";
    name->Object().SetActive(false);
    // Added after its buttons, so they have hidden themselves by its first frame.
    auto* canvas = holder->AddComponent<UpgradeCanvas>();
    canvas->_upgradeButtons = buttons;
    canvas->_resourceBackground = back;
    canvas->_buildingName = &name->Object();
    university->_upgradeCanvas = canvas;
    return university;
}
} // namespace

// Returns a copy, so a caller can change its list without affecting the prices in the buildings.
std::vector<int> UniversityPrices() {
    return kUniversityPrices;
}

// The caller keeps the site alive for as long as the building, since its address is stored in the
// component. The parts list is read during the call, and its object pointers are kept.
OpenableBuilding* BuildBuilding(Scene& scene, const SitePlan& plan, BuildingProccess& site,
                                const std::vector<SceneObject*>& parts, const DefenseTemplates& defenses) {
    if (plan.kind == BuildingKind::Tower || plan.kind == BuildingKind::Wall) {
        // Both arms of the conditional need one common type, so the tower is cast to the base
        // class they share.
        DefenseBuilding& defense = plan.kind == BuildingKind::Tower
                                       ? static_cast<DefenseBuilding&>(BuildDefenseTower(
                                             scene, defenses, plan.position, plan.id, &site))
                                       : BuildDefenseWall(scene, defenses, plan.position, plan.id, &site);
        // Hidden until its record says it stands, as the other buildings are.
        defense._buildingModel->SetActive(false);
        return &defense;
    }
    const Conversion* conversion = ConversionOf(plan.kind);
    SceneObject* root = scene.CreateObject(std::string(plan.id) + " building");
    // Placed before anything is attached, so children given local offsets land around the site at
    // once.
    root->transform.SetPosition(plan.position);
    if (conversion) return ConversionBuildingAt(scene, *root, plan, *conversion, site, parts);
    // Any kind that is neither a defense nor in kConversions ends up here, so a new conversion
    // building needs its row in that table.
    return UniversityAt(scene, *root, plan, site);
}
} // namespace isle::content
