#include "content/player_rig.h"

#include "content/sound_clips.h"

#include <array>
#include <string>

#include "content/army.h"
#include "content/art/models.h"
#include "content/figure_animator.h"
#include "content/sound_clips.h"
#include "content/war_tuning.h"

#include "game/combat/healthbar.h"
#include "game/core/game_controller.h"
#include "game/player/camera_control.h"
#include "game/player/camera_views.h"
#include "game/player/carried_stack.h"
#include "game/player/character_pose.h"
#include "game/player/follow_player_point.h"
#include "game/player/game_ui.h"
#include "game/player/haptic_manager.h"
#include "game/player/hitting_tool_animator.h"
#include "game/player/joystick_area.h"
#include "game/player/player.h"
#include "game/player/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/see_through_focus.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"

namespace isle::content {
namespace {
constexpr Color kSkin{0.98f, 0.80f, 0.64f, 1};
constexpr Color kWood{0.55f, 0.36f, 0.18f, 1};
constexpr Color kSteel{0.75f, 0.78f, 0.82f, 1};
// The pile on the back: one block for every few units carried, coloured by kind (Wood to Iron).
constexpr int kCarriedBlocks = 8;
constexpr std::array<Color, 8> kCarriedColors{{{0.58f, 0.38f, 0.20f, 1},
                                               {0.86f, 0.18f, 0.14f, 1},
                                               {0.62f, 0.63f, 0.66f, 1},
                                               {0.36f, 0.30f, 0.38f, 1},
                                               {1.0f, 0.80f, 0.20f, 1},
                                               {0.86f, 0.70f, 0.46f, 1},
                                               {0.74f, 0.34f, 0.24f, 1},
                                               {0.80f, 0.82f, 0.86f, 1}}};

// A tool in the hand: hidden until a target asks for it; its collider opens in the hit rhythm.
SceneObject* Tool(Scene& scene, const char* name, Transform* hand, const Color& head, Player& player) {
    SceneObject* tool = scene.CreateObject(name, hand);
    tool->transform.SetLocalPosition({0, -0.55f, 0.05f});
    tool->tag = "Tool";
    AddPart(scene, &tool->transform, "Handle", "box", {0, 0, 0.25f}, {0.07f, 0.07f, 0.6f}, kWood);
    AddPart(scene, &tool->transform, "Head", "box", {0, 0.08f, 0.5f}, {0.1f, 0.26f, 0.16f}, head);
    auto* hit = tool->AddComponent<Collider>();
    hit->shape = Collider::Shape::Sphere;
    hit->isTrigger = true;
    hit->radius = 0.45f;
    hit->center = {0, 0, 0.45f};
    hit->enabled = false;
    player._toolsColliders.push_back(hit);
    tool->SetActive(false);
    return tool;
}

// Far enough up that a phone shows the cells around the character and the next ring to open.
constexpr float kPlayPitch = 56, kPlayDistance = 36;
constexpr float kFightPitch = 55, kFightDistance = 40;

// The camera on the rig, looking down at the rig's origin.
CameraViews::View ViewFrom(float pitch, float distance) {
    const Vec3 back = QuatFromEuler({pitch, 0, 0}) * Vec3{0, 0, distance};
    return {-back + Vec3{0, 1, 0}, {pitch, 0, 0}};
}

void AddCharacterAnimator(Animator& animator) {
    animator.AddState({.name = "Idle", .length = 2.5f, .loop = true});
    animator.AddState({.name = "Walk", .length = 0.6f, .loop = true});
    // One strike per 1.2 s, matching the tool colliders' rhythm.
    animator.AddState({.name = "Hit", .length = 1.2f, .loop = true});
    animator.SetDefaultBool("Walk", false);
    animator.SetDefaultBool("Hit", false);
    animator.SetLayerWeight(1, 0);
    AddDeaths(animator);
    const int hit = animator.ParameterId("Hit"), walk = animator.ParameterId("Walk"),
              death = animator.ParameterId("Death");
    animator.AddTransition({.to = "Hit", .when = AliveWith(death, hit)});
    animator.AddTransition({.to = "Walk", .when = AliveWith(death, walk, {hit})});
    animator.AddTransition({.to = "Idle", .when = AliveWith(death, -1, {hit, walk})});
}

Player& BuildPlayer(Scene& scene) {
    SceneObject* root = scene.CreateObject("Player");
    root->tag = "Player";
    // On open ground in the middle cell, clear of its apple tree and flowers.
    root->transform.SetPosition({0, 0, -2});
    // Never lost from sight: crowns in front of it thin out, and a soft ring marks its place.
    root->AddComponent<SeeThroughFocus>();
    SceneObject* ring = scene.CreateObject("GroundRing", &root->transform);
    ring->transform.SetLocalPosition({0, 0.06f, 0});
    ring->transform.SetLocalEulerAngles({90, 0, 0});
    auto* ringLook = ring->AddComponent<SpriteRenderer>();
    ringLook->sprite = "ground.ring";
    ringLook->size = {1.5f, 1.5f};
    ringLook->color = {1, 0.97f, 0.85f, 0.85f};
    auto* player = root->AddComponent<Player>();
    player->_movementSpeed = 200; // 4 m/s at the 0.02 s physics step
    player->Damage = kPlayerDamage;
    player->Health = kPlayerHealth;

    auto* body = root->AddComponent<RigidBody>();
    body->useGravity = false;
    body->freezeRotation = true;
    // The release leaves the velocity alone; the damping brings the character to rest.
    body->linearDamping = 10;
    player->_rigidbody = body;
    auto* solid = root->AddComponent<Collider>();
    solid->shape = Collider::Shape::Capsule;
    solid->radius = 0.35f;
    solid->height = 1.6f;
    solid->center = {0, 0.8f, 0};
    // The zones the character stands in.
    auto* reach = root->AddComponent<Collider>();
    reach->shape = Collider::Shape::Sphere;
    reach->isTrigger = true;
    reach->radius = 0.6f;
    reach->center = {0, 0.8f, 0};

    auto* animator = root->AddComponent<Animator>();
    AddCharacterAnimator(*animator);
    HittingToolAnimator::AttachTo(*animator, "Hit", player);
    player->_animator = animator;

    player->_playerPointer = &scene.CreateObject("PlayerPointer")->transform;

    SceneObject* figure = BuildCharacter(scene, &root->transform, "Figure", {});
    Transform* f = &figure->transform;
    Transform* leftLeg = LimbJoint(scene, *f, "LegLeft");
    Transform* rightLeg = LimbJoint(scene, *f, "LegRight");
    Transform* leftArm = LimbJoint(scene, *f, "ArmLeft");
    Transform* hand = LimbJoint(scene, *f, "ArmRight");
    player->_axe = Tool(scene, "Axe", hand, kSteel, *player);
    player->_pickaxe = Tool(scene, "Pickaxe", hand, Color{0.45f, 0.47f, 0.5f, 1}, *player);
    player->_sword = Tool(scene, "Sword", hand, Color{0.9f, 0.92f, 0.95f, 1}, *player);
    player->_hand = AddPart(scene, hand, "Hand", "sphere", {0, -0.62f, 0.05f}, Vec3{0.2f}, kSkin);
    player->_hand->tag = "Tool";
    auto* grab = player->_hand->AddComponent<Collider>();
    grab->shape = Collider::Shape::Sphere;
    grab->isTrigger = true;
    grab->radius = 2.0f; // in the hand's own scale
    grab->enabled = false;
    player->_toolsColliders.push_back(grab);
    player->_hand->SetActive(false);

    // What it carries, piled on its back (the figure faces +z), growing with the inventory.
    SceneObject* pile = scene.CreateObject("CarriedStack", f);
    pile->transform.SetLocalPosition({0, 0.8f, -0.34f});
    auto* stack = pile->AddComponent<CarriedStack>();
    for (int i = 0; i < kCarriedBlocks; ++i) {
        SceneObject* block =
            AddPart(scene, &pile->transform, "CarriedBlock", "box", {0, 0.125f * static_cast<float>(i), 0},
                    {0.32f, 0.11f, 0.22f}, kCarriedColors[0], {0, i % 2 ? 8.0f : -8.0f, 0});
        block->GetComponent<MeshRenderer>()->castsShadow = false;
        stack->_blocks.push_back(block->GetComponent<MeshRenderer>());
    }
    stack->_kindColors = kCarriedColors;

    // Gold over the character, green over our soldiers, red over the enemies.
    player->_healthbar = AddHealthbar(scene, &root->transform, 2.5f, 1.3f, Color{0.98f, 0.78f, 0.2f, 1});

    auto* pose = root->AddComponent<CharacterPose>();
    pose->animator = animator;
    pose->body = f;
    pose->leftLeg = leftLeg;
    pose->rightLeg = rightLeg;
    pose->leftArm = leftArm;
    pose->toolArm = hand;

    SceneObject* fx = scene.CreateObject("LevelUpFx", &root->transform);
    fx->transform.SetLocalPosition({0, 1, 0});
    auto* levelUp = fx->AddComponent<ParticleEffect>();
    levelUp->kind = "sparks";
    levelUp->color = Color{1, 0.85f, 0.3f, 1};
    levelUp->duration = 1.2f;
    player->_levelUpFx = levelUp;
    return *player;
}

void BuildCameraRig(Scene& scene, Transform& player, SceneObject& camera) {
    SceneObject* follow = scene.CreateObject("CameraFollowPoint");
    follow->AddComponent<FollowPlayerPoint>()->_player = &player;
    follow->transform.SetPosition(player.Position());
    SceneObject* rig = scene.CreateObject("CameraRig", &follow->transform);
    camera.transform.SetParent(&rig->transform, false);
    if (!camera.GetComponent<CameraNoise>()) camera.AddComponent<CameraNoise>();

    auto* switcher = rig->AddComponent<Animator>();
    switcher->AddState({.name = "Play", .length = 1.0f, .loop = false});
    switcher->AddState({.name = "Fight", .length = 1.0f, .loop = false});
    auto* views = rig->AddComponent<CameraViews>();
    views->animator = switcher;
    views->cameraTransform = &camera.transform;
    views->play = ViewFrom(kPlayPitch, kPlayDistance);
    // Pulled back, so the shore where the enemies land is in view.
    views->fight = ViewFrom(kFightPitch, kFightDistance);

    auto* control = rig->AddComponent<CameraControl>();
    control->_playCamera = &camera;
    control->_cameraSwitchAnimator = switcher;
}

UIImage* Image(Scene& scene, const char* name, Transform* parent, const Vec3& position, const Vec2& size,
               const char* sprite, const Color& color) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(position);
    auto* image = o->AddComponent<UIImage>();
    image->sprite = sprite;
    image->size = size;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void BuildCanvas(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("GameCanvas");
    // Over the HUD's canvases: the curtain must cover them.
    canvas->AddComponent<Canvas>()->sortOrder = 100;
    Transform* c = &canvas->transform;
    canvas->AddComponent<JoystickArea>();
    auto* ui = canvas->AddComponent<GameUI>();

    // Parked out of view on the first frame until a later screen brings it in: 1000 units
    // above a holder at the top edge is off every screen.
    SceneObject* top = AddAnchoredHolder(scene, "ProgressPanelHolder", *c, {0, 1}, {0, -90});
    ui->_progressPanel =
        &Image(scene, "ProgressPanel", &top->transform, {0, 0, 0}, {520, 70}, "white", Color{0, 0, 0, 0.45f})
             ->Object()
             .transform;

    // Rings open in the middle, so the character and the ground under the thumb stay visible.
    UIImage* base =
        Image(scene, "Joystick", c, {0, 0, 0}, {220, 220}, "joystick.ring", Color{1, 1, 1, 0.75f});
    ui->_joystickBase = &base->Object().transform;
    ui->_joystickCircle = &Image(scene, "JoystickCircle", ui->_joystickBase, {0, 0, 0}, {110, 110},
                                 "joystick.knob", Color{1, 1, 1, 0.85f})
                               ->Object()
                               .transform;
    base->Object().SetActive(false);

    UIImage* arrow = Image(scene, "TutorialArrow", c, {0, 0, 0}, {90, 90}, "arrow", Color{1, 0.85f, 0.2f, 1});
    arrow->enabled = false;
    ui->_tutorialArrow = &arrow->Object().transform;
    ui->_tutorialArrowImage = arrow;

    // Last, so it covers everything while it is up; it takes the presses made under it.
    ui->_blackCurtain = AddFullScreenImage(scene, "BlackCurtain", *c, Color{0, 0, 0, 1}, true);
}

void BuildFeedback(Scene& scene) {
    SceneObject* sound = scene.CreateObject("SoundManager");
    sound->AddComponent<AudioSource>();
    auto* sounds = sound->AddComponent<SoundManager>();
    // Every variant the sound synthesizer makes for each kind.
    sounds->_woodChop = SoundClipNames("wood_chop");
    sounds->_woodCrack = SoundClipNames("wood_crack");
    sounds->_appleChop = SoundClipNames("apple_chop");
    sounds->_appleCrack = SoundClipNames("apple_crack");
    sounds->_stoneChop = SoundClipNames("stone_chop");
    sounds->_stoneCrack = SoundClipNames("stone_crack");
    sounds->_oreChop = SoundClipNames("ore_chop");
    sounds->_oreCrack = SoundClipNames("ore_crack");
    sounds->_swordFight = SoundClipNames("sword_hit");
    sounds->_bowRelease = SoundClipNames("bow_release");
    sounds->_bowHit = SoundClipNames("bow_hit");
    sounds->_win = SoundClipNames("win_fanfare");
    sounds->_buttonClick = "button_click";
    sounds->_buttonRefused = "button_refused";
    scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
}
} // namespace

void BuildPlayerRig(Scene& scene, GameController& controller, SceneObject& camera) {
    Player& player = BuildPlayer(scene);
    controller.ControlledPlayer = &player;
    BuildCameraRig(scene, player.GetTransform(), camera);
    BuildCanvas(scene);
    BuildFeedback(scene);
}
} // namespace isle::content
