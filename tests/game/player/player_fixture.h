/*
 * Builds one small playable scene in code and keeps raw pointers to its parts, so that tests can
 * poke the character, the UI and the camera directly. The constructor registers Build as a scene,
 * loads it and runs one frame; after that the pointers are set and the clock is one frame in. The
 * health bar is a recorder owned by the fixture, while the scene's objects belong to the engine.
 * Tests then move time on with RunUntil and report zones to the character by hand.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/player/camera_control.h"
#include "game/player/game_ui.h"
#include "game/player/healthbar_view.h"
#include "game/player/hitting_tool_animator.h"
#include "game/player/joystick_area.h"
#include "game/player/player.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"

namespace isle::testing {
constexpr float kFrame = 1.0f / 60.0f;

inline void RunUntil(Engine& e, double clock) {
    while (e.Clock() + 1e-9 < clock)
        e.Frame(kFrame);
}

// Writes down what the character's health bar is asked to do.
class RecordingHealthbar : public HealthbarView {
public:
    void ShowHealthbar() override { calls.push_back("show"); }
    void HideHealthbar() override { calls.push_back("hide"); }
    // Cuts the text rather than rounding it: 0.7 becomes "0.700000" and then "0.70", while 0.999
    // would read "0.99".
    void UpdateValue(float fraction) override {
        calls.push_back("value " + std::to_string(fraction).substr(0, 4));
    }
    std::vector<std::string> calls;
};

// The smallest island scene around the character: the controller, the character with its
// body, animator, tools and their colliders, the joystick canvas and the camera's shake.
struct PlayerScene {
    Engine engine;
    GameController* controller = nullptr;
    Player* player = nullptr;
    Animator* animator = nullptr;
    RigidBody* body = nullptr;
    GameUI* ui = nullptr;
    UIImage* curtain = nullptr;
    Transform* knob = nullptr;
    Transform* progressPanel = nullptr;
    CameraNoise* noise = nullptr;
    RecordingHealthbar healthbar;

    // The seed feeds the engine's random choices, so a test can repeat one outcome or try several.
    explicit PlayerScene(uint64_t seed = 1) : engine(seed) {
        // As a scene load: creation callbacks run once every field is set.
        engine.RegisterScene("Test", [this](Scene& scene) { Build(scene); });
        engine.LoadScene("Test");
        engine.Frame(kFrame);
    }

    void Build(Scene& scene) {
        controller = scene.CreateObject("GameController")->AddComponent<GameController>();
        SceneObject* root = scene.CreateObject("Player");
        player = root->AddComponent<Player>();
        body = root->AddComponent<RigidBody>();
        player->_rigidbody = body;
        // Full health is 10, which makes a blow of 3 leave the bar at 0.70. With a speed of 200
        // the character's velocity is 200 times the frame time, about 3.33 at 60 frames per
        // second.
        player->Health = 10;
        player->_movementSpeed = 200;
        animator = root->AddComponent<Animator>();
        animator->AddState({.name = "Idle"});
        // The length sets the hit rhythm: the tool windows come round again every 1.2 s while this
        // state loops.
        animator->AddState({.name = "Hit", .length = 1.2f});
        animator->AddState({.name = "Death1", .loop = false});
        animator->AddState({.name = "Death2", .loop = false});
        // No two of the four conditions can hold together. Hit and Idle both ask for Death to be
        // 0, so a death number wins even while the Hit flag is set, and clearing it lets the
        // animator leave the death state.
        animator->AddTransition({.to = "Hit", .when = [](const Animator& a) {
                                     return a.GetBool("Hit") && a.GetInteger("Death") == 0;
                                 }});
        animator->AddTransition({.to = "Idle", .when = [](const Animator& a) {
                                     return !a.GetBool("Hit") && a.GetInteger("Death") == 0;
                                 }});
        animator->AddTransition(
            {.to = "Death1", .when = [](const Animator& a) { return a.GetInteger("Death") == 1; }});
        animator->AddTransition(
            {.to = "Death2", .when = [](const Animator& a) { return a.GetInteger("Death") == 2; }});
        HittingToolAnimator::AttachTo(*animator, "Hit", player);
        player->_animator = animator;
        player->_healthbar = &healthbar;
        // Fills the four tool fields through their addresses. Each tool starts hidden with its
        // trigger collider off, so that a test sees it shown or opened by the character's own code
        // and not by the setup.
        for (SceneObject** tool : {&player->_axe, &player->_pickaxe, &player->_sword, &player->_hand}) {
            *tool = scene.CreateObject("Tool", &root->transform);
            (*tool)->tag = "Tool";
            auto* c = (*tool)->AddComponent<Collider>();
            c->isTrigger = true;
            c->enabled = false;
            player->_toolsColliders.push_back(c);
            (*tool)->SetActive(false);
        }
        // JoystickScene replaces this with its recorder after the scene is loaded.
        controller->ControlledPlayer = player;

        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<JoystickArea>();
        ui = canvas->AddComponent<GameUI>();
        SceneObject* base = scene.CreateObject("Joystick", &canvas->transform);
        ui->_joystickBase = &base->transform;
        knob = &scene.CreateObject("Knob", &base->transform)->transform;
        ui->_joystickCircle = knob;
        progressPanel = &scene.CreateObject("Progress", &canvas->transform)->transform;
        ui->_progressPanel = progressPanel;
        curtain = AddFullScreenImage(scene, "Curtain", canvas->transform, Color{0, 0, 0, 1}, true);
        ui->_blackCurtain = curtain;

        SceneObject* cam = scene.CreateObject("Camera");
        noise = cam->AddComponent<CameraNoise>();
        auto* control = scene.CreateObject("CameraRig")->AddComponent<CameraControl>();
        control->_playCamera = cam;
    }

    // Makes a trigger that carries the tag by which the character tells targets and zones apart.
    // Give a parent to test the search for an owner above the zone; without one it has no owner to
    // find.
    SceneObject* Zone(const char* tag, Transform* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(tag, parent);
        o->tag = tag;
        o->AddComponent<Collider>()->isTrigger = true;
        return o;
    }
    // Needs an object with a Collider, as Zone and the tools have; the result is dereferenced
    // unchecked.
    Collider& Of(SceneObject* o) { return *o->GetComponent<Collider>(); }
    bool ToolShown(SceneObject* tool) const { return tool->ActiveSelf(); }
    // Reads the first tool's collider to stand for all four, since the character is expected to
    // switch them together.
    bool HitCollidersOpen() const { return player->_toolsColliders.front()->enabled; }
};
} // namespace isle::testing
