/*
 * Assembles the two sides' fighters, their arrows and health bars, and the registry that holds our
 * army, from simple shapes and components. BuildArmy starts the chain for our side: it has
 * BuildSoldierTemplate make a warrior and an archer, then stores both with the base healths and
 * the idle zones. Inside a template the figure comes first, because the limb joints are taken from
 * it and the weapons hang on those joints. Each piece is handed to the Soldier or SoldierPose
 * through a pointer field as it is made. The arrow's parts are shared by the flying arrow and the
 * one in an archer's hand.
 */
#include "content/army.h"

#include "content/figure_animator.h"
#include "content/part_table.h"
#include "content/war_tuning.h"
#include "game/combat/army_controller.h"
#include "game/combat/flying_arrow.h"
#include "game/combat/healthbar.h"
#include "game/combat/soldier.h"
#include "game/combat/soldier_pose.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace isle::content {
namespace {
constexpr Color kSteel{0.78f, 0.8f, 0.85f, 1};
constexpr Color kWood{0.5f, 0.32f, 0.16f, 1};
constexpr Color kDarkWood{0.36f, 0.22f, 0.1f, 1};
constexpr Color kString{0.95f, 0.93f, 0.85f, 1};

// Where our troops wait between wars: the warriors beside their barracks, the archers
// behind their range and west of the middle, clear of the buildings and of the call
// zone's lane.
constexpr Vec3 kWarriorsZone{6.5f, 0, 3}, kWarriorsZoneSize{3, 1, 2.5f};
// Paired by index with the sizes below. BuildArmy loops over the positions, so a new zone needs an
// entry in both arrays.
constexpr Vec3 kArcherZones[] = {{13, 0, 6.5f}, {-8, 0, 5.5f}};
constexpr Vec3 kArcherZoneSizes[] = {{3, 1, 2}, {2, 1, 2}};

// Needs a part that carries a MeshRenderer, since the result of the lookup is used directly.
// Returns the same part, so the call can wrap AddPart.
SceneObject* NoShadow(SceneObject* part) {
    part->GetComponent<MeshRenderer>()->castsShadow = false;
    return part;
}

// The states are driven by bool parameters. AddDeaths runs before the parameter ids are fetched,
// and the death id goes into every transition below so that a dying soldier is not pulled back
// into a living state.
void AddSoldierAnimator(Animator& animator) {
    animator.AddState({.name = "Idle", .length = 2.5f, .loop = true});
    animator.AddState({.name = "Walk", .length = 0.6f, .loop = true});
    // One strike per 1.15 s and one shot per 1.6 s: the soldier's own rhythm.
    animator.AddState({.name = "Attack", .length = 1.15f, .loop = true});
    animator.AddState({.name = "AttackArcher", .length = 1.6f, .loop = true});
    for (const char* flag : {"Walk", "Attack", "AttackArcher", "DamageImpact"})
        animator.SetDefaultBool(flag, false);
    AddDeaths(animator);
    const int attack = animator.ParameterId("Attack"), archer = animator.ParameterId("AttackArcher"),
              walk = animator.ParameterId("Walk"), death = animator.ParameterId("Death");
    // The lists of flags that must be off rank the states: Attack, AttackArcher, Walk, then Idle.
    // With Walk and Attack both set, only the Attack transition fits, because Walk asks for Attack
    // to be off. A new flag has to join the lists of every state ranked below it.
    animator.AddTransition({.to = "Attack", .when = AliveWith(death, attack)});
    animator.AddTransition({.to = "AttackArcher", .when = AliveWith(death, archer, {attack})});
    animator.AddTransition({.to = "Walk", .when = AliveWith(death, walk, {attack, archer})});
    animator.AddTransition({.to = "Idle", .when = AliveWith(death, -1, {attack, archer, walk})});
}

// clang-format off
constexpr PartRow kArrowLook[] = {
    {"Shaft",     "box",      {0, 0, 0},      {0.06f, 0.06f, 1.0f},  kWood,   {0, 0, 0},  false},
    {"Tip",       "cone.low", {0, 0, 0.55f},  {0.12f, 0.2f, 0.12f},  kSteel,  {90, 0, 0}, false},
    {"Fletching", "box",      {0, 0, -0.45f}, {0.2f, 0.02f, 0.16f},  kString, {0, 0, 0},  false},
};

// Laid out along +z with small overlaps so no gap shows: the hilt ends at 0.175 inside the guard,
// which starts at 0.16, and the blade starts at 0.205, before the guard ends at 0.22.
constexpr PartRow kSwordLook[] = {
    {"Hilt",  "box", {0, 0, 0.05f}, {0.07f, 0.07f, 0.25f}, kDarkWood},
    {"Guard", "box", {0, 0, 0.19f}, {0.3f, 0.06f, 0.06f},  kSteel},
    {"Blade", "box", {0, 0, 0.58f}, {0.09f, 0.04f, 0.75f}, kSteel},
};

// The bow's two limbs, bent back, and its string.
constexpr PartRow kBowLook[] = {
    {"Upper",  "box", {0, 0.06f, 0.3f},  {0.06f, 0.06f, 0.6f},   kWood,   {-12, 0, 0}},
    {"Lower",  "box", {0, 0.06f, -0.3f}, {0.06f, 0.06f, 0.6f},   kWood,   {12, 0, 0}},
    {"String", "box", {0, 0.16f, 0},     {0.015f, 0.015f, 1.1f}, kString, {0, 0, 0}, false},
};
// clang-format on

void AddArrowLook(Scene& scene, Transform* arrow) {
    AddParts(scene, arrow, kArrowLook);
}

void AddSword(Scene& scene, Soldier& soldier, Transform* arm) {
    SceneObject* sword = scene.CreateObject("Sword", arm);
    sword->transform.SetLocalPosition({0, -0.55f, 0.05f});
    AddParts(scene, &sword->transform, kSwordLook);
    soldier._sword = sword;
}

// The boss is centred at x -0.05, just beyond the board's face at -0.04, so it bulges from the
// side turned away from the body.
void AddShield(Scene& scene, Soldier& soldier, Transform* arm, const Color& face) {
    SceneObject* shield = scene.CreateObject("Shield", arm);
    shield->transform.SetLocalPosition({-0.14f, -0.42f, 0.12f});
    AddPart(scene, &shield->transform, "Board", "box", {0, 0, 0}, {0.08f, 0.6f, 0.5f}, face);
    AddPart(scene, &shield->transform, "Boss", "sphere.low", {-0.05f, 0, 0}, Vec3{0.16f}, kSteel);
    soldier._shield = shield;
}

// Bow and held arrow are children of different arms, so drawing moves one against the other, while
// the quiver stays with the body.
void AddBow(Scene& scene, Soldier& soldier, Transform* bowArm, Transform* drawArm, Transform* body) {
    SceneObject* bow = scene.CreateObject("Bow", bowArm);
    bow->transform.SetLocalPosition({0, -0.62f, 0});
    AddParts(scene, &bow->transform, kBowLook);
    soldier._bow = bow;
    SceneObject* quiver = AddPart(scene, body, "Quiver", "cylinder.low", {0.18f, 1.1f, -0.32f},
                                  {0.2f, 0.55f, 0.2f}, kDarkWood, {0, 0, 15});
    soldier._bowQuvier = quiver;
    SceneObject* held = scene.CreateObject("Arrow", drawArm);
    held->transform.SetLocalPosition({0, -0.62f, 0.1f});
    // The arrow is modelled pointing along +z; this quarter turn points it down the arm's own -y,
    // the way the hand lies from the joint.
    held->transform.SetLocalEulerAngles({90, 0, 0});
    AddArrowLook(scene, &held->transform);
    soldier._arrow = held;
}
} // namespace

CharacterLook WarriorLook() {
    return {.body = {0.15f, 0.6f, 0.58f, 1}, .legs = {0.22f, 0.25f, 0.3f, 1}, .hat = kSteel};
}

CharacterLook ArcherLook() {
    return {.body = {0.3f, 0.6f, 0.2f, 1}, .legs = {0.35f, 0.27f, 0.18f, 1}, .hat = {0.18f, 0.38f, 0.12f, 1}};
}

SceneObject* BuildArrowTemplate(Scene& scene) {
    SceneObject* arrow = scene.CreateTemplate("FlyingArrow");
    arrow->AddComponent<FlyingArrow>();
    AddArrowLook(scene, &arrow->transform);
    return arrow;
}

Healthbar* AddHealthbar(Scene& scene, Transform* owner, float height, float width, const Color& fill,
                        bool theirs) {
    SceneObject* bar = scene.CreateObject("Healthbar", owner);
    bar->transform.SetLocalPosition({0, height, 0});
    // Everything under the bar inherits this squashed scale, so the children's offsets and sizes
    // are fractions of the bar, not metres.
    bar->transform.SetLocalScale({width, 0.16f, 0.05f});
    NoShadow(
        AddPart(scene, &bar->transform, "Back", "box", {0, 0, 0}, {1.08f, 1.3f, 1}, {0.08f, 0.08f, 0.1f, 1}));
    // The filler grows from the bar's left end, so a shrinking value empties it from the right.
    SceneObject* filler = scene.CreateObject("Filler", &bar->transform);
    // The depth keeps the fill in front of the back: its near face lies at -0.6 - 0.5 = -1.1,
    // against -0.5 for the back.
    filler->transform.SetLocalPosition({-0.5f, 0, -0.6f});
    // Shifted by half its width, the box spans 0 to 1 from the filler's origin. At a filler x
    // scale of 0.4 it covers -0.5 to -0.1 of the bar, with the left end fixed.
    NoShadow(AddPart(scene, &filler->transform, "Fill", "box", {0.5f, 0, 0}, {1, 1, 1}, fill));
    if (theirs) {
        // In metres through the bar's own squashed scale: a point over the bar's middle.
        const Vec3 barScale{width, 0.16f, 0.05f};
        // Dividing by the bar's scale cancels it: 0.3 / 0.16 = 1.875 in bar units comes out as 0.3
        // m again. The width must therefore not be zero. The added 0.2 alpha makes up for the 0.8
        // factor, so an opaque fill gives a darker but still opaque marker.
        NoShadow(AddPart(scene, &bar->transform, "Marker", "cone", Vec3{0, 0.3f, 0} / barScale,
                         Vec3{0.42f, 0.36f, 0.42f} / barScale, fill * 0.8f + Color{0, 0, 0, 0.2f},
                         {180, 0, 0}));
    }
    auto* healthbar = bar->AddComponent<Healthbar>();
    healthbar->_healthBarFiller = &filler->transform;
    return healthbar;
}

// Soldier, agent, collider and animator sit on the root, while the visible figure is a child that
// SoldierPose can move without shifting them. The arrow is kept as a pointer, not copied here, so
// its template has to outlive this one.
SceneObject* BuildSoldierTemplate(Scene& scene, const char* name, ResourceType type, bool isEnemy,
                                  const CharacterLook& look, Color barFill, const SceneObject* arrow) {
    SceneObject* root = scene.CreateTemplate(name);
    if (isEnemy) root->tag = "Enemy";
    auto* soldier = root->AddComponent<Soldier>();
    soldier->Type = type;
    soldier->IsEnemy = isEnemy;
    soldier->_arrowPrefab = arrow;

    auto* agent = root->AddComponent<NavAgent>();
    agent->speed = 3;
    agent->acceleration = 12;
    agent->angularSpeed = 540;
    agent->radius = 0.35f;
    agent->stoppingDistance = 0.3f;
    soldier->_agent = agent;
    // A trigger: bodies pass through soldiers, and the character's tools strike them.
    auto* life = root->AddComponent<Collider>();
    life->shape = Collider::Shape::Capsule;
    life->isTrigger = true;
    life->radius = 0.4f;
    life->height = 1.7f;
    // Half the height, which stands the capsule on the root's origin at the feet.
    life->center = {0, 0.85f, 0};
    // Off in the template: a soldier cannot be struck through it until other code switches it on.
    life->enabled = false;
    soldier->_lifeCollider = life;

    auto* animator = root->AddComponent<Animator>();
    AddSoldierAnimator(*animator);
    soldier->_animator = animator;

    SceneObject* figure = BuildCharacter(scene, &root->transform, "Figure", look);
    Transform* f = &figure->transform;
    auto* pose = root->AddComponent<SoldierPose>();
    pose->animator = animator;
    pose->body = f;
    pose->leftLeg = LimbJoint(scene, *f, "LegLeft");
    pose->rightLeg = LimbJoint(scene, *f, "LegRight");
    // The arm names follow the warrior. For an archer the shield arm holds the bow and the weapon
    // arm draws the arrow.
    pose->shieldArm = LimbJoint(scene, *f, "ArmLeft");
    pose->weaponArm = LimbJoint(scene, *f, "ArmRight");
    if (type == ResourceType::Warrior) {
        AddSword(scene, *soldier, pose->weaponArm);
        // The shield is a darker shade of the body colour; the 0.25 alpha restores what the 0.75
        // factor takes, so an opaque body colour stays opaque.
        AddShield(scene, *soldier, pose->shieldArm, look.body * 0.75f + Color{0, 0, 0, 0.25f});
    } else {
        AddBow(scene, *soldier, pose->shieldArm, pose->weaponArm, f);
        pose->handIsRead = true;
    }

    SceneObject* spark = scene.CreateObject("HitSpark", &root->transform);
    spark->transform.SetLocalPosition({0, 1.2f, 0});
    auto* fx = spark->AddComponent<ParticleEffect>();
    fx->kind = "sparks";
    fx->color = {1, 0.88f, 0.45f, 1};
    fx->duration = 0.35f;
    soldier->_fxImpactDamage = fx;
    soldier->_healthbar = AddHealthbar(scene, &root->transform, 2.45f, 1.0f, barFill, isEnemy);
    return root;
}

// Both templates share one arrow template, though the warrior's branch builds no bow. The returned
// reference is to a component owned by its scene object, so it is good only as long as that object
// lives.
ArmyController& BuildArmy(Scene& scene, const SceneObject* arrow) {
    SceneObject* object = scene.CreateObject("ArmyController");
    auto* army = object->AddComponent<ArmyController>();
    army->_warriorPrefab = BuildSoldierTemplate(scene, "Warrior", ResourceType::Warrior, false, WarriorLook(),
                                                kOurBarFill, arrow);
    army->_archerPrefab =
        BuildSoldierTemplate(scene, "Archer", ResourceType::Archer, false, ArcherLook(), kOurBarFill, arrow);
    army->_baseWarriorHealth = kWarriorHealth;
    army->_baseArcherHealth = kArcherHealth;
    SceneObject* zone = scene.CreateObject("WarriorsIdleZone", &object->transform);
    zone->transform.SetPosition(kWarriorsZone);
    // The zone's scale carries its size, so a zone is one transform: position for the place, scale
    // for the extent.
    zone->transform.SetLocalScale(kWarriorsZoneSize);
    army->_warriorsIdleZone = &zone->transform;
    for (size_t i = 0; i < std::size(kArcherZones); ++i) {
        SceneObject* archers = scene.CreateObject("ArchersIdleZone", &object->transform);
        archers->transform.SetPosition(kArcherZones[i]);
        archers->transform.SetLocalScale(kArcherZoneSizes[i]);
        army->_archersIdleZone.push_back(&archers->transform);
    }
    return *army;
}
} // namespace isle::content
