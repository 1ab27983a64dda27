/*
 * Builds a small island in a running engine for the island tests and gives them helpers to add
 * cells, sites and buildings, pass time and inspect the results. The IslandFixture constructor
 * creates the controllers, the player and the part templates, then calls the test's builder, and
 * puts the given player data in place once the scene is loaded. AddCell and AddSite use the ground
 * controller and the part list, so they belong in the builder or after it. Finished writes are
 * logged by identifier, and spawned parts report themselves through PartTracker.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/island/openable_building.h"
#include "game/island/resource_requirement_panel.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "tests/support/fakes.h"

namespace isle::island_test {
using testing::FakeBuilding;
constexpr float kFrame = 1.0f / 60.0f;

// Remembers where a flying part started and how high it flew.
class PartTracker : public ComponentOf<PartTracker> {
public:
    // Borrowed list, set by the fixture on each part template. OnCreated follows it unchecked.
    std::vector<PartTracker*>* spawned = nullptr;
    Vec3 start{0};
    // Lies far below any height in a test, so the first frame replaces it.
    float peak = -1e9f;
    void OnCreated() override {
        start = GetTransform().Position();
        spawned->push_back(this);
    }
    // Sampled once a frame, so this is the highest sampled point and can lie a little under the
    // true top of the flight. ArcPeak samples its curve in the same steps.
    void OnFrame() override { peak = std::max(peak, GetTransform().Position().y); }
};

inline ResourceRequirementPanel* MakePanel(Scene& scene, Transform* parent,
                                           const std::string& name = "Panel") {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* panel = o->AddComponent<ResourceRequirementPanel>();
    SceneObject* icon = scene.CreateObject("Icon", &o->transform);
    panel->_resourceSprite = icon->AddComponent<SpriteRenderer>();
    SceneObject* current = scene.CreateObject("Current", &o->transform);
    panel->_currentCountText = current->AddComponent<Text3D>();
    SceneObject* total = scene.CreateObject("Total", &o->transform);
    panel->_totalCountText = total->AddComponent<Text3D>();
    return panel;
}

inline std::vector<std::string> Icons() {
    return {"icon.wood",  "icon.apple", "icon.stone", "icon.ore",     "icon.coin",
            "icon.plank", "icon.brick", "icon.iron",  "icon.warrior", "icon.archer"};
}

struct CellSpec {
    std::string name;
    Vec3 position{0};
    bool openFromStart = false;
    // Pairs with counts by position: types {Wood, Stone} with counts {5, 3} asks for 5 wood and 3
    // stone.
    std::vector<ResourceType> types;
    std::vector<int> counts;
    int minWave = 0;
};

struct SiteSpec {
    std::string name;
    Vec3 position{0};
    std::vector<ResourceType> types;
    std::vector<int> counts;
    int minWave = 0;
};

// A small island: the game controller, the ground controller, the player, a part template
// for every kind and whatever cells and sites the test adds in its builder.
struct IslandFixture {
    using Builder = std::function<void(IslandFixture&)>;
    Engine engine;
    // Bound to the engine's scene, so engine has to be declared before it.
    Scene& scene = engine.GetScene();
    GameController* game = nullptr;
    GroundController* ground = nullptr;
    SceneObject* player = nullptr;
    std::vector<SceneObject*> parts;
    std::vector<PartTracker*> spawned;
    std::vector<std::string> writes;

    explicit IslandFixture(Builder build, bool testMode = false, PlayerData data = {}) {
        // Set before the scene loads, so writes made while loading are logged too. Tests clear the
        // list before the step they want to measure.
        engine.GetStorage().Files().SetAfterWrite([this](const std::string& id) { writes.push_back(id); });
        engine.RegisterScene("Island", [&, testMode](Scene&) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            game->TestMode = testMode;
            ground = scene.CreateObject("GroundController")->AddComponent<GroundController>();
            player = scene.CreateObject("Player");
            player->AddComponent<Player>();
            for (int i = 0; i < kResourceTypeCount; ++i) {
                SceneObject* part = scene.CreateTemplate("Part" + std::to_string(i));
                part->AddComponent<PartTracker>()->spawned = &spawned;
                parts.push_back(part);
            }
            // Runs last because AddCell adds to the ground controller's list and both AddCell and
            // AddSite copy the finished parts list.
            build(*this);
        });
        engine.LoadScene("Island");
        // Replaces whatever player data loading produced, even from a stored record. A test that
        // restarts with a file holding 15 wood still begins with the 20 it passes here.
        game->Data = data;
    }

    // The links between cells are left to the test, which sets ReadyToOpenLinkedCells and
    // DirectionOpenCell itself.
    GroundCell* AddCell(const CellSpec& spec) {
        SceneObject* root = scene.CreateObject(spec.name);
        root->transform.SetPosition(spec.position);
        auto* cell = root->AddComponent<GroundCell>();
        cell->IsOpenFromStart = spec.openFromStart;
        cell->MinWaveNumberToOpen = spec.minWave;
        cell->_reqTypes = spec.types;
        cell->_totalCounts = spec.counts;
        cell->_islandCell = scene.CreateObject("IslandCell", &root->transform);
        cell->_resourceContainer = scene.CreateObject("ResourceContainer", &root->transform);
        cell->_islandMeshBlocker = scene.CreateObject("IslandMeshBlocker", &root->transform);
        cell->_takeResourceZone = scene.CreateObject("TakeResourceZone", &root->transform);
        cell->_resourcePanel = scene.CreateObject("ResourcePanel", &root->transform);
        cell->_baseReqPanel = MakePanel(scene, &cell->_resourcePanel->transform);
        cell->_resourceIcons = Icons();
        cell->_resourcePartsPrefabs = parts;
        // The order of the AddCell calls matters: delivered amounts are stored by position, so the
        // second cell added gets the second entry of "Cells".
        ground->GroundCellsList.push_back(cell);
        return cell;
    }

    BuildingProccess* AddSite(const SiteSpec& spec) {
        // The name is also the site's key under "Sites" in the delivered record, so two sites need
        // different names.
        SceneObject* root = scene.CreateObject(spec.name);
        root->transform.SetPosition(spec.position);
        auto* site = root->AddComponent<BuildingProccess>();
        site->_reqTypes = spec.types;
        site->_totalCounts = spec.counts;
        site->_minWaveNumber = spec.minWave;
        site->_takeResourceZone = scene.CreateObject("TakeResourceZone", &root->transform);
        site->_buildingContourZone = scene.CreateObject("Contour", &root->transform);
        site->_resourcePanel = scene.CreateObject("ResourcePanel", &root->transform);
        site->_baseReqPanel = MakePanel(scene, &site->_resourcePanel->transform);
        site->_resourceIcons = Icons();
        site->_resourcePartsPrefabs = parts;
        return site;
    }

    FakeBuilding* AddBuilding(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<FakeBuilding>();
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
    // Dividing by 60 may leave a tiny error, which the rounding in Run removes, so exactly n
    // frames pass.
    void Frames(int n) { Run(n / 60.0f); }
    int& Inventory(ResourceType type) { return game->Data.ResourceCountList[Index(type)]; }
    int Writes(const std::string& id) const {
        return static_cast<int>(std::count(writes.begin(), writes.end(), id));
    }
};

// The highest point, frame by frame, of a one-second arc `height` above the line from y0 to y1.
inline float ArcPeak(float y0, float y1, float height) {
    float peak = -1e9f;
    for (int k = 0; k <= 60; ++k) {
        const float t = k / 60.0f;
        // The last term is zero at both ends and equals height at t = 0.5. On a slope the top
        // moves: from 0 to 2 with height 1 it is 2.25, at t = 0.75.
        peak = std::max(peak, y0 + (y1 - y0) * t + 4 * height * t * (1 - t));
    }
    return peak;
}

inline std::vector<int> Delivered(const GroundCell& cell) {
    // Copies only as many leading entries as the cell has requirements, so a cell with two of them
    // gives two numbers, such as {2, 2}.
    return {cell.Data.currentResources.begin(), cell.Data.currentResources.begin() + cell.RequirementCount()};
}
} // namespace isle::island_test
