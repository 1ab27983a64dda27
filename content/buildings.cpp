/*
 * Turns one site of the island plan into a building with its model, zone and panels wired
 * together. BuildBuilding hands towers and walls to the defense builders, makes a conversion
 * building for a kind listed in kConversions, and a university otherwise. Both of the latter put
 * the game component on a root at the site, then build a hidden model and hang the panels from it,
 * so that showing the model is what lets them show. The interaction zone hangs from the root and
 * is switched on its own. The code here sets fields and starting states; the components act on
 * them later.
 */
#include "content/buildings.h"

#include <string>

#include "content/art/art.h"
#include "content/building_art.h"
#include "content/building_models.h"
#include "content/defenses.h"
#include "content/pop_effects.h"
#include "content/requirement_signs.h"
#include "content/ui_style.h"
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
#include "platform/core/engine.h"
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
namespace style = content::style;

// What each conversion building turns into what. Troop buildings stop at the army maximum.
struct Conversion {
    BuildingKind kind;
    const char* title; // the key of its name in the words
    RT from;
    // Units paid for one batch, which gives toCount units: 5 apples make 1 warrior.
    int fromCount;
    RT to;
    int toCount;
    float seconds;
    int troopMaximum; // 0: a resource building
};
// Looked up by kind, so the order of rows is free, but only the first row of a kind counts.
constexpr Conversion kConversions[] = {
    {BuildingKind::Sawmill, "building.sawmill", RT::Wood, 3, RT::Plank, 1, 4, 0},
    {BuildingKind::Brickworks, "building.brickworks", RT::Stone, 3, RT::Brick, 1, 5, 0},
    {BuildingKind::Forge, "building.forge", RT::Ore, 3, RT::Iron, 1, 6, 0},
    {BuildingKind::Barracks, "building.barracks", RT::Apple, 5, RT::Warrior, 1, 6, 12},
    {BuildingKind::ArcheryRange, "building.archery_range", RT::Wood, 5, RT::Archer, 1, 7, 12},
};

// One price list for all four abilities, by level.
const std::vector<int> kUniversityPrices = {10, 20, 35, 55, 80, 110, 150, 200};

// Panels turn to the camera as a whole (it looks down at 50 degrees and never turns
// sideways), so their pieces stay laid out in one plane.
const Vec3 kFacingCamera{50, 0, 0};
constexpr Color kZoneMat{0.75f, 0.92f, 1.0f, 1};
// Both the plate's size and the tap box's, so what is seen is what can be tapped.
constexpr Vec2 kDeployButtonSize{3.4f, 2.4f};
// Pictures are drawn far to near by their centres: the board and the plates stand well
// behind what lies on them, so the camera's slant never draws a plate over its words.
constexpr float kBoardDepth = 0.4f;
// Has to stay between 0, where icons and words lie, and kBoardDepth.
constexpr float kPlateDepth = 0.15f;
constexpr Vec2 kAbilityButtonSize{3.8f, 2.5f};

// The same names in the same order as kIconNames, which is indexed by resource type, as strings
// the components can look up alike.
std::vector<std::string> Icons() {
    return {std::begin(kIconNames), std::end(kIconNames)};
}

// Null means the kind converts nothing; BuildBuilding relies on that to choose the university. The
// pointer leads into the constant table, so it stays valid.
const Conversion* ConversionOf(BuildingKind kind) {
    for (const Conversion& c : kConversions)
        if (c.kind == kind) return &c;
    return nullptr;
}

SceneObject* Child(Scene& scene, Transform* parent, const char* name, const Vec3& at) {
    SceneObject* o = scene.CreateObject(name, parent);
    // Relative to the parent, so pieces under a tilted panel holder tilt with it.
    o->transform.SetLocalPosition(at);
    return o;
}

SpriteRenderer* Sprite(Scene& scene, Transform* parent, const char* name, const Vec3& at, const Vec2& size,
                       const char* sprite, const Color& color = {1, 1, 1, 1}) {
    auto* r = Child(scene, parent, name, at)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->color = color;
    // Panels and their pictures read over the trees in front of them.
    r->overScenery = true;
    return r;
}

Text3D* Text(Scene& scene, Transform* parent, const char* name, const Vec3& at, float size,
             TextAlign align = TextAlign::Center) {
    auto* t = Child(scene, parent, name, at)->AddComponent<Text3D>();
    t->characterSize = size;
    t->align = align;
    t->overScenery = true;
    return t;
}

// The zone the player stands in to use the building, shown as a pale mat.
SceneObject* InteractionZone(Scene& scene, Transform* root, const SitePlan& plan, const char* tag) {
    // SiteZoneCentre gives a point in the world; taking off the site's position turns it into an
    // offset from the root, which stands there.
    SceneObject* zone = Child(scene, root, tag, SiteZoneCentre(plan) - plan.position);
    zone->tag = tag;
    auto* trigger = zone->AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->size = {kSiteZoneSize.x, 2, kSiteZoneSize.y};
    trigger->center = {0, 1, 0};
    SceneObject* mat = Child(scene, &zone->transform, "Mat", {0, 0.02f, 0});
    // The scale goes on the mat, not the zone, so the trigger's size is untouched. At 0.04 thick
    // and centred 0.02 up, the mat rests on the ground.
    mat->transform.SetLocalScale({kSiteZoneSize.x, 0.04f, kSiteZoneSize.y});
    auto* mesh = mat->AddComponent<MeshRenderer>();
    mesh->mesh = "box";
    mesh->MainMaterial().color = kZoneMat;
    mesh->castsShadow = false;
    zone->SetActive(false);
    return zone;
}

// The model, hidden until built; a solid, walked-around block while it stands.
SceneObject* Model(Scene& scene, Transform* root, const SitePlan& plan, NavObstacle*& obstacle) {
    SceneObject* model = BuildBuildingModel(scene, root, plan.kind, plan.outline);
    // Hung from the model, so it is hidden along with it, and not from the Body, so the breathing
    // does not stretch it.
    SceneObject* blocker = Child(scene, &model->transform, "Blocker", {0, 0, 0});
    AddBlocker(*blocker, {0, 1, 0}, {plan.outline.x, 2, plan.outline.y});
    // Handed back through the reference, which the callers bind to the building's own
    // _navMeshObstacle field.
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
             // One full wave as t goes from 0 to 1. At 0.25 beat is 1 and the scale 1.03, 0.96,
             // 1.03; at 0.75 it is 0.97, 1.04, 0.97: the body widens as it sinks and narrows as it
             // rises.
             const float beat = std::sin(t * 6.2831853f);
             a.GetTransform().SetLocalScale({1 + 0.03f * beat, 1 - 0.04f * beat, 1 + 0.03f * beat});
         }}});
    // Starts switched off, so the body keeps its plain scale until the animator is enabled.
    animator->enabled = false;
    return animator;
}

ResourceConversionCanvas* ProgressPanel(Scene& scene, Transform* root, float height, RT product) {
    SceneObject* holder = Child(scene, root, "ConversionCanvas", {0, height + 0.9f, 0});
    holder->transform.SetLocalEulerAngles(kFacingCamera);
    auto* canvas = holder->AddComponent<ResourceConversionCanvas>();
    // The pieces hang one level below the canvas's own object, so the panel can be moved or hidden
    // without touching the object that carries the component.
    SceneObject* panel = Child(scene, &holder->transform, "ResourcePanel", {0, 0, 0});
    canvas->_resourcePanel = &panel->transform;
    Transform* p = &panel->transform;
    Sprite(scene, p, "Back", {0, 0, kBoardDepth}, {4.3f, 1.5f}, style::kBoardSprite);
    canvas->_resourceIcon = Sprite(scene, p, "Icon", {-1.5f, 0, 0}, {0.9f, 0.9f}, kIconNames[Index(product)]);
    // The count carries its own dark rim; the shadow copy stays clear so it never doubles it.
    canvas->_resourceCounterTextShadow =
        Text(scene, p, "CounterShadow", {-0.95f, 0, 0.01f}, style::kWorldNumberSize, TextAlign::Left);
    canvas->_resourceCounterTextShadow->color = {0, 0, 0, 0};
    canvas->_resourceCounterText =
        Text(scene, p, "Counter", {-0.95f, 0, 0}, style::kWorldNumberSize, TextAlign::Left);
    canvas->_resourceCounterText->outline = style::kTextOutline;
    Sprite(scene, p, "BarBack", {0.35f, 0, kPlateDepth}, {1.45f, 0.4f}, "panel.plate",
           {0.45f, 0.42f, 0.40f, 1})
        ->pivot = {0, 0.5f};
    SpriteRenderer* bar =
        Sprite(scene, p, "Bar", {0.35f, 0, 0}, {1.45f, 0.4f}, "panel.plate", {0.98f, 0.80f, 0.20f, 1});
    // The same left pivot as BarBack, so both start at x 0.35 and the fill grows to the right over
    // its back, up to 1.8, inside the board's half width of 2.15.
    bar->pivot = {0, 0.5f};
    auto* fill = bar->Object().AddComponent<WorldFill>();
    fill->_bar = bar;
    // Has to match the width of Bar and BarBack, or a full bar would fall short of its back or run
    // past it.
    fill->_fullWidth = 1.45f;
    fill->SetFillAmount(0);
    canvas->_resourceProccessFiller = fill;
    canvas->_resourceCollection = Icons();
    return canvas;
}

// A deploy button: what is paid over what comes of it, icons above their amounts in dark
// ink on a cream plate ("3 → 1"). Everything that shows hangs from a face that squeezes
// when tapped.
ConverseResourceButton* DeployButton(Scene& scene, Transform* parent, const char* name, const Vec3& at,
                                     bool all, const Conversion& c, ConversionBuilding& building) {
    SceneObject* o = Child(scene, parent, name, at);
    auto* tap = o->AddComponent<Collider>();
    tap->isTrigger = true;
    tap->acceptsTaps = true;
    tap->size = {kDeployButtonSize.x, kDeployButtonSize.y, 0.2f};
    // Collider and button sit on the outer object, so squeezing the face does not shrink the area
    // that takes the tap.
    Transform* b = &Child(scene, &o->transform, "Face", {0, 0, 0})->transform;
    const Color plate = all ? style::kCreamAll : style::kCream;
    auto* button = o->AddComponent<ConverseResourceButton>();
    button->_face = b;
    button->_plate =
        Sprite(scene, b, "Plate", {0, 0, kPlateDepth}, kDeployButtonSize, style::kPlateSprite, plate);
    button->_plateColor = plate;
    button->_dimPlateColor = style::kDimPlate;
    button->_isAllButton = all;
    button->_buildingHolder = &building;
    button->_resourceIconsCollection = Icons();
    // Drawn with the building's own kinds from the start, never as empty squares.
    button->_resourceFromImage =
        Sprite(scene, b, "FromIcon", {-0.9f, 0.42f, 0}, {0.8f, 0.8f}, kIconNames[Index(c.from)]);
    button->_resourceToImage =
        Sprite(scene, b, "ToIcon", {0.9f, 0.42f, 0}, {0.8f, 0.8f}, kIconNames[Index(c.to)]);
    Sprite(scene, b, "Arrow", {0, 0.05f, 0}, {0.7f, 0.7f}, "panel.arrow", style::kInk);
    button->_resourceFromText = Text(scene, b, "FromCount", {-0.9f, -0.4f, 0}, style::kWorldNumberSize);
    button->_resourceToText = Text(scene, b, "ToCount", {0.9f, -0.4f, 0}, style::kWorldNumberSize);
    // Both buttons start with the amounts of one batch, for the barracks 5 and 1, the all button
    // too.
    button->_resourceFromText->text = std::to_string(c.fromCount);
    button->_resourceToText->text = std::to_string(c.toCount);
    for (Text3D* t : {button->_resourceFromText, button->_resourceToText}) {
        t->color = style::kInk;
        // No rim: the ink is dark already and the plate is light.
        t->outline = {0, 0, 0, 0};
    }
    // Lies midway between the two counts at the same height, so it starts hidden; shown together
    // with them the words would crowd.
    button->_needText = Text(scene, b, "NeedText", {0, -0.4f, 0}, style::kWorldLabelSize);
    button->_needText->color = style::kShortInk;
    button->_needText->outline = {0, 0, 0, 0};
    button->_needText->Object().SetActive(false);
    return button;
}

// Where the one button stands once nothing is left to pay with: a grey plate with the paid
// kind's icon and what is missing ("need 3").
SceneObject* NeedSign(Scene& scene, Transform* parent, const Vec3& at, const Conversion& c,
                      ResourceDeployingCanvas& canvas) {
    // Fills in the canvas's icon and text fields as it goes. It has no collider, so it cannot be
    // tapped the way the button in its place can.
    SceneObject* sign = Child(scene, parent, "NeedSign", at);
    Transform* t = &sign->transform;
    Sprite(scene, t, "Plate", {0, 0, kPlateDepth}, kDeployButtonSize, style::kPlateSprite, style::kDimPlate);
    canvas._needIcon = Sprite(scene, t, "Icon", {0, 0.42f, 0}, {0.8f, 0.8f}, kIconNames[Index(c.from)]);
    canvas._needText = Text(scene, t, "NeedText", {0, -0.4f, 0}, style::kWorldLabelSize);
    canvas._needText->color = style::kShortInk;
    canvas._needText->outline = {0, 0, 0, 0};
    // Worded once, when the panel is made, with the price of one batch: 3 for the sawmill.
    canvas._needText->text =
        scene.GetEngine().GetWords().Fill("building.need", {std::to_string(c.fromCount)});
    sign->SetActive(false);
    return sign;
}

ResourceDeployingCanvas* DeployPanel(Scene& scene, Transform* root, float height, const Conversion& c,
                                     ConversionBuilding& building) {
    // The progress panel sits at height + 0.9, so this one opens well above it: 6.8 against 3.7
    // for a sawmill, whose height is 2.8.
    SceneObject* holder = Child(scene, root, "DeployingCanvas", {0, height + 4.0f, -0.6f});
    holder->transform.SetLocalEulerAngles(kFacingCamera);
    Transform* h = &holder->transform;
    auto* canvas = holder->AddComponent<ResourceDeployingCanvas>();
    canvas->_resourceBackground = Sprite(scene, h, "Background", {0, 0.5f, kBoardDepth}, {8.2f, 4.8f},
                                         style::kBoardSprite, {1, 1, 1, 0});
    KeepSignsClearOf(scene, *canvas->_resourceBackground);
    // Created before the panel's first frame runs, so they settle hidden first.
    const Vec3 onePlace{-1.8f, 0, 0};
    canvas->_buttonOne = DeployButton(scene, h, "ButtonOne", onePlace, false, c, building);
    canvas->_buttonAll = DeployButton(scene, h, "ButtonAll", {1.8f, 0, 0}, true, c, building);
    // Shares its place with button one, so only one of them should show at a time; the sign starts
    // hidden.
    canvas->_needSign = NeedSign(scene, h, onePlace, c, *canvas);
    // A troop building's name moves 1 to the left to make room for the sign and counter.
    Text3D* name =
        Text(scene, h, "BuildingName", {c.troopMaximum > 0 ? -1.0f : 0.0f, 2.05f, 0}, style::kWorldTitleSize);
    name->text = scene.GetEngine().GetWords().Get(c.title);
    canvas->_buildingName = &name->Object();
    canvas->_buildingName->SetActive(false);
    // The sign's right edge is at 1.55 + 0.425 = 1.975, just short of the counter, whose text
    // starts at 2.05 and runs right. Resource buildings get neither, and the two fields are left
    // as they were.
    if (c.troopMaximum > 0) {
        // The troop's sign and the army counter (living and queued / maximum) beside the name.
        canvas->_maxSign =
            &Sprite(scene, h, "MaxSign", {1.55f, 2.05f, 0}, {0.85f, 0.85f}, kIconNames[Index(c.to)])
                 ->Object();
        canvas->_fighterCounter =
            Text(scene, h, "FighterCounter", {2.05f, 2.05f, 0}, style::kWorldNumberSize, TextAlign::Left);
    }
    return canvas;
}

OpenableBuilding* ConversionBuildingAt(Scene& scene, SceneObject& root, const SitePlan& plan,
                                       const Conversion& c, BuildingProccess& site,
                                       const std::vector<SceneObject*>& parts) {
    auto* building = root.AddComponent<ConversionBuilding>();
    building->BuildingIdentifier = plan.id;
    building->_isResourceBuilding = c.troopMaximum == 0;
    building->_maxResourceCount = c.troopMaximum;
    // At most one of these two is set; a resource building has neither.
    building->_isWarriors = c.to == RT::Warrior;
    building->_isArchers = c.to == RT::Archer;
    building->_fromType = c.from;
    building->_fromCount = c.fromCount;
    building->_toType = c.to;
    building->_toCount = c.toCount;
    building->_conversionTime = c.seconds;
    building->_buildingProccess = &site;
    const int from = Index(c.from);
    // The list is indexed by resource type. One too short for this kind gives null instead of a
    // read past its end.
    building->_resourceFromPrefab = from < static_cast<int>(parts.size()) ? parts[from] : nullptr;

    const float height = BuildingModelHeight(plan.kind);
    building->_buildingModel = Model(scene, &root.transform, plan, building->_navMeshObstacle);
    AddPopBurst(scene, root, *building->_buildingModel);
    // What shows only once it is built hangs from the model: the body that works, the
    // product icon and the panels.
    Transform* model = &building->_buildingModel->transform;
    // The name has to be the one BuildBuildingModel gives. Only the Body is animated; panels and
    // icon hang from the model above it and stay still.
    building->_produceAnimator = ProductionAnimator(model->FindChild("Body")->Object());
    // Hangs from the root, so hiding the model does not take the zone with it.
    building->_buildingInteractionZone =
        InteractionZone(scene, &root.transform, plan, "BuildInteractionZone");
    building->_buildingResourceTakePoint =
        &Child(scene, &root.transform, "ResourceTakePoint", {0, 1.2f, 0})->transform;
    if (building->_isResourceBuilding) {
        SpriteRenderer* icon =
            Sprite(scene, model, "ProductIcon", {0, height + 0.2f, 0}, {1, 1}, kIconNames[Index(c.to)]);
        // It hangs from the model itself, outside the tilted holders, so it has to turn to the
        // camera by its own means.
        icon->faceCamera = true;
        building->_resourceIcon = &icon->Object();
    }
    // Both panels go under the model, so neither can show before the building stands.
    building->_conversionCanvas = ProgressPanel(scene, model, height, c.to);
    building->_deployingCanvas = DeployPanel(scene, model, height, c, *building);
    return building;
}

// An ability's button: its icon and level, what the next level does, and the price in
// coins; dimmed with the price in red while the coins fall short.
UpgradeButton* AbilityButton(Scene& scene, Transform* parent, const Vec3& at, UpgradePlayerAbilities ability,
                             University& university) {
    SceneObject* o = Child(scene, parent, "UpgradeButton", at);
    auto* tap = o->AddComponent<Collider>();
    tap->isTrigger = true;
    tap->acceptsTaps = true;
    tap->size = {kAbilityButtonSize.x, kAbilityButtonSize.y, 0.2f};
    Transform* b = &Child(scene, &o->transform, "Face", {0, 0, 0})->transform;
    auto* button = o->AddComponent<UpgradeButton>();
    button->_face = b;
    button->_plate = Sprite(scene, b, "Plate", {0, 0, kPlateDepth}, kAbilityButtonSize, style::kPlateSprite,
                            style::kCream);
    button->_plateColor = style::kCream;
    button->_dimPlateColor = style::kDimPlate;
    button->_priceColor = style::kInk;
    button->_shortPriceColor = style::kShortInk;
    button->UpgradeAbility = ability;
    button->_university = &university;
    // Needs kAbilityIconNames in the order of the abilities' indices.
    button->_upgradeIconImage = Sprite(scene, b, "AbilityIcon", {-1.15f, 0.62f, 0}, {0.95f, 0.95f},
                                       kAbilityIconNames[Index(ability)]);
    button->_levelText = Text(scene, b, "Level", {-0.45f, 0.66f, 0}, style::kWorldLabelSize, TextAlign::Left);
    button->_effectText = Text(scene, b, "Effect", {0, 0.04f, 0}, 0.72f);
    button->_resourceFromImage =
        Sprite(scene, b, "CoinIcon", {-0.6f, -0.68f, 0}, {0.6f, 0.6f}, kIconNames[Index(RT::Coin)]);
    // Clear of the effect's descenders above it.
    button->_priceText = Text(scene, b, "Price", {-0.2f, -0.7f, 0}, 0.85f, TextAlign::Left);
    for (Text3D* t : {button->_levelText, button->_effectText, button->_priceText}) {
        t->color = style::kInk;
        t->outline = {0, 0, 0, 0};
    }
    return button;
}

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
        Child(scene, &university->_buildingModel->transform, "UpgradeCanvas", {0, height + 3.2f, -0.6f});
    holder->transform.SetLocalEulerAngles(kFacingCamera);
    Transform* h = &holder->transform;
    SpriteRenderer* back = Sprite(scene, h, "Background", {0, 0.6f, kBoardDepth}, {8.8f, 7.4f},
                                  style::kBoardSprite, {1, 1, 1, 0});
    KeepSignsClearOf(scene, *back);
    std::vector<UpgradeButton*> buttons;
    // Two by two, abilities 0 and 1 on top. With buttons 3.8 by 2.5 the gaps are 2 * 2.05 - 3.8 =
    // 0.3 across and 2 * 1.35 - 2.5 = 0.2 down; a bigger kAbilityButtonSize needs wider places.
    const Vec3 places[4] = {{-2.05f, 1.35f, 0}, {2.05f, 1.35f, 0}, {-2.05f, -1.35f, 0}, {2.05f, -1.35f, 0}};
    // The index is cast straight to an ability, so the four abilities have to be numbered 0 to 3.
    for (int i = 0; i < 4; ++i)
        buttons.push_back(
            AbilityButton(scene, h, places[i], static_cast<UpgradePlayerAbilities>(i), *university));
    // At 3.2 the title clears the upper buttons, which end at 2.6, and stays on the board, which
    // ends at 0.6 + 3.7 = 4.3.
    Text3D* name = Text(scene, h, "BuildingName", {0, 3.2f, 0}, style::kWorldTitleSize);
    name->text = scene.GetEngine().GetWords().Get("building.university");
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

// Returned by value, so a caller gets its own copy and cannot alter the list the buildings are
// made with.
std::vector<int> UniversityPrices() {
    return kUniversityPrices;
}

OpenableBuilding* BuildBuilding(Scene& scene, const SitePlan& plan, BuildingProccess& site,
                                const std::vector<SceneObject*>& parts, const DefenseTemplates& defenses) {
    // Defenses come whole from their own builders, with neither a root nor panels made here; parts
    // is not used for them.
    if (plan.kind == BuildingKind::Tower || plan.kind == BuildingKind::Wall) {
        // The tower is cast to the shared base so both sides of the choice have one type.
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
    root->transform.SetPosition(plan.position);
    // A kind with no row in kConversions ends up as a university, so a new kind needs a row there
    // or its own branch here.
    if (conversion) return ConversionBuildingAt(scene, *root, plan, *conversion, site, parts);
    return UniversityAt(scene, *root, plan, site);
}
} // namespace isle::content
