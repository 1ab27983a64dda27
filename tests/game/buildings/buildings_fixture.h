/*
 * Builds a small scene around a single island building and gives tests the handles to drive it.
 * The constructor registers the scene, loads it, then puts the player's data in place; after that
 * a test sets the inventory, opens the building, presses or taps, and runs frames. Run steps the
 * engine by a fixed frame, so the test chooses how much game time passes. The raw pointers refer
 * to objects made in the engine's scene and are null until it has been built.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/screen_point.h"
#include "content/army.h"
#include "content/buildings.h"
#include "content/defenses.h"
#include "content/island_plan.h"
#include "content/words_en.h"
#include "game/buildings/converse_resource_button.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/resource_conversion_canvas.h"
#include "game/buildings/resource_deploying_canvas.h"
#include "game/buildings/university.h"
#include "game/combat/army_controller.h"
#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/player/haptic_manager.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_surface.h"
#include "platform/render/camera.h"
#include "tests/game/island/island_fixture.h"

namespace isle::buildings_test {
constexpr float kFrame = 1.0f / 60.0f;

// Remembers every call of the wave call zone, in order.
class RecordingCallZone : public CallZoneHooks {
public:
    std::vector<std::string> calls;
    void ShowReqPanels() override { calls.push_back("ShowReqPanels"); }
    void UpdateAndCheckRequirmentsList() override { calls.push_back("UpdateAndCheckRequirmentsList"); }
    void ActivateCallzone() override { calls.push_back("ActivateCallzone"); }
};

// One building of the island, built as the island builds it, on open ground with the game
// controller, the character, the army, the haptic gate and a camera looking at it. `tune`
// changes the building's fields before it starts; `stored` records go into the save store
// first.
struct BuildingScene {
    using Tune = std::function<void(BuildingScene&)>;
    Engine engine;
    Scene& scene = engine.GetScene();
    GameController* game = nullptr;
    ArmyController* army = nullptr;
    BuildingProccess* site = nullptr;
    ConversionBuilding* building = nullptr;
    University* university = nullptr;
    SceneObject* player = nullptr;
    std::vector<SceneObject*> parts;
    std::vector<island_test::PartTracker*> spawned;
    RecordingCallZone callZone;
    std::vector<std::string> writes;

    // The id must name a known site plan, as the lookup is dereferenced at once. The data goes in
    // after the load, so it replaces anything tune wrote to game->Data.
    explicit BuildingScene(const char* id, Tune tune = {}, PlayerData data = {}) {
        engine.GetWords().UseTable(content::EnglishWords());
        // The callback holds this object's address, so a BuildingScene has to stay where it was
        // built.
        engine.GetStorage().Files().SetAfterWrite([this](const std::string& w) { writes.push_back(w); });
        const content::SitePlan& plan = *content::SitePlanOf(id);
        engine.RegisterScene("Test", [&, tune](Scene&) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            game->CallZone = &callZone;
            scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
            auto* ground = scene.CreateObject("Ground")->AddComponent<NavSurface>();
            ground->size = {80, 0.2f, 80};
            player = scene.CreateObject("Player");
            player->AddComponent<Player>();
            player->transform.SetPosition(content::SiteZoneCentre(plan));
            army = &content::BuildArmy(scene, content::BuildArrowTemplate(scene));
            // One template per resource type, in index order, reporting to the shared spawned
            // list. This has to run before SiteAt and BuildBuilding, which are given the finished
            // parts list.
            for (int i = 0; i < kResourceTypeCount; ++i) {
                SceneObject* part = scene.CreateTemplate("Part" + std::to_string(i));
                part->AddComponent<island_test::PartTracker>()->spawned = &spawned;
                parts.push_back(part);
            }
            site = SiteAt(plan);
            const content::DefenseTemplates defenses =
                content::BuildDefenseTemplates(scene, content::BuildArrowTemplate(scene));
            OpenableBuilding* built = content::BuildBuilding(scene, plan, *site, parts, defenses);
            // A cast that does not fit gives null. OpenAndSettle chooses by that, and Deploy, One
            // and All need building to be set.
            building = dynamic_cast<ConversionBuilding*>(built);
            university = dynamic_cast<University*>(built);
            site->_openedBuilding = built;
            // Straight in front of the building, looking down as the game's camera does.
            SceneObject* camera = scene.CreateObject("Main Camera");
            camera->tag = "MainCamera";
            const Quat look = QuatFromEuler({50, 0, 0});
            camera->transform.SetLocalRotation(look);
            // The camera backs off 18 units along its own view line from a point 3 above the site.
            // At 50 degrees that is about 13.8 up and 11.6 back.
            camera->transform.SetLocalPosition(plan.position + Vec3{0, 3, 0} - look * Vec3{0, 0, 18});
            camera->AddComponent<Camera>()->fieldOfView = 50;
            // Last, so that tune can reach everything built above.
            if (tune) tune(*this);
        });
        engine.LoadScene("Test");
        game->Data = data;
    }

    BuildingProccess* SiteAt(const content::SitePlan& plan) {
        SceneObject* root = scene.CreateObject(plan.name);
        root->transform.SetPosition(plan.position);
        auto* s = root->AddComponent<BuildingProccess>();
        s->_reqTypes = {ResourceType::Wood};
        s->_totalCounts = {1};
        s->_takeResourceZone = scene.CreateObject("TakeResourceZone", &root->transform);
        s->_buildingContourZone = scene.CreateObject("Contour", &root->transform);
        s->_resourcePanel = scene.CreateObject("ResourcePanel", &root->transform);
        s->_baseReqPanel = island_test::MakePanel(scene, &s->_resourcePanel->transform);
        s->_resourceIcons = island_test::Icons();
        s->_resourcePartsPrefabs = parts;
        return s;
    }

    // Rounds to whole frames: 0.05 s is 3 and kFrame is 1. Less than half a frame runs none.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
    int& Inventory(ResourceType type) { return game->Data.ResourceCountList[Index(type)]; }
    ResourceDeployingCanvas& Deploy() { return *building->_deployingCanvas; }
    ConverseResourceButton& One() { return *Deploy()._buttonOne; }
    ConverseResourceButton& All() { return *Deploy()._buttonAll; }
    // Opens the building and waits until its zone is up and its panels have settled.
    void OpenAndSettle() {
        // The first tenth lets the building start before it is opened; the 1.2 s outlast the
        // second or so that the interaction zone takes to come up.
        Run(0.1f);
        building ? building->OpenBuilding() : university->OpenBuilding();
        Run(1.2f);
    }
    // A finger taps the screen where the world point shows.
    bool TapAt(Vec3 world) {
        // False means the point has no place on the screen and nothing was pressed. True says that
        // the tap was made, not that a button took it. Three frames down and three up cost 0.1 s
        // of game time.
        const std::optional<Vec2> at = app::ScreenPointOf(engine, world);
        if (!at) return false;
        engine.Pointer().Press(*at);
        Run(0.05f);
        engine.Pointer().Release();
        Run(0.05f);
        return true;
    }
    int Writes(const std::string& id) const {
        return static_cast<int>(std::count(writes.begin(), writes.end(), id));
    }
};
} // namespace isle::buildings_test
