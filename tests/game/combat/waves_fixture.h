#pragma once
#include <string>
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/island/resource_requirement_panel.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle::waves_test {
constexpr float kFrame = 1.0f / 60.0f;

// Steps whole frames of 1/60 s. Adding 0.5 rounds to the nearest count, so 1.1 s gives 66 frames
// even if the product falls slightly below 66.
inline void RunFor(Engine& engine, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
        engine.Frame(kFrame);
}

// An army of fixed size, as the call zone and the wave count it.
struct CountedArmy : ArmyHooks {
    int warriors = 0, archers = 0, towers = 0, walls = 0;
    // Names of the calls in the order they came.
    std::vector<std::string> calls;
    void StartFight() override { calls.push_back("StartFight"); }
    void StopFight() override { calls.push_back("StopFight"); }
    void ClearArmyAfterDefeat() override { calls.push_back("ClearArmyAfterDefeat"); }
    int WarriorCount() const override { return warriors; }
    int ArcherCount() const override { return archers; }
    int TowerCount() const override { return towers; }
    int WallCount() const override { return walls; }
};

// A wave side that only keeps its countdown flag and counts the calls.
struct CountdownOnly : WaveHooks {
    // Set by the test alone; StartCountTimer counts the call but does not raise it.
    bool timer = false;
    int calls = 0;
    void StartCountTimer() override { ++calls; }
    void StartFight() override {}
    void StopFight() override {}
    void ClearArmyAfterDefeat() override {}
    void CancelLastAttack() override {}
    bool CountdownRunning() const override { return timer; }
};

// Builds a panel with its icon and two texts as children, and fills in the references the panel
// needs.
inline ResourceRequirementPanel* MakePanel(Scene& scene, const std::string& name,
                                           Transform* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* panel = o->AddComponent<ResourceRequirementPanel>();
    panel->_resourceSprite = scene.CreateObject("Icon", &o->transform)->AddComponent<SpriteRenderer>();
    panel->_currentCountText = scene.CreateObject("Current", &o->transform)->AddComponent<Text3D>();
    panel->_totalCountText = scene.CreateObject("Total", &o->transform)->AddComponent<Text3D>();
    return panel;
}
} // namespace isle::waves_test
