/*
 * Puts a tutorial guide into a running engine, together with the buildings, cells, arrows and
 * controllers its fields point to. Constructing GuideScene writes the preferences, brings up
 * analytics, loads the scene through Build and runs one frame. A test then changes the state
 * through the small setters and moves time on with Run or RunUntil. What the guide did is read
 * back from the captured log, the analytics lines, the pending invocations and the arrows that are
 * switched on.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/analytics_services.h"
#include "game/buildings/conversion_building.h"
#include "game/combat/army_controller.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/island/ground_cell.h"
#include "game/island/openable_building.h"
#include "game/tutorial/help_arrow.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"
#include "tests/support/fakes.h"
#include "tests/support/log_capture.h"

namespace isle::tutorial_test {
using testing::FakeBuilding;
constexpr float kFrame = 1.0f / 60.0f;

struct GuidePrefs {
    int tutorial = -1; // -1: no keys yet (first launch)
    // Written only together with tutorial: with tutorial at -1 a number given here is ignored.
    int number = 0;
    bool analytics = true; // false: the services are absent
};

// The wave's side as far as the guide looks: whether the countdown runs.
struct FakeWave : WaveHooks {
    // Set by the test itself: StartCountTimer is empty, so calling it does not make
    // CountdownRunning true.
    bool timer = false;
    void StartCountTimer() override {}
    void StartFight() override {}
    void StopFight() override {}
    void ClearArmyAfterDefeat() override {}
    void CancelLastAttack() override {}
    bool CountdownRunning() const override { return timer; }
};

// The guide with everything its steps name: the game controller, the nine buildings, the
// ten cells and one arrow per step. Preferences are set before the scene loads, as a
// restart finds them.
struct GuideScene {
    // Declared before the services, which are built on a reference to it, so it is destroyed after
    // them.
    Engine engine;
    Scene& scene = engine.GetScene();
    // A member, so it already exists when the constructor body loads the scene.
    testing::LogCapture log;
    std::unique_ptr<app::AnalyticsServices> services;
    GameController* game = nullptr;
    ArmyController* army = nullptr;
    // The game controller holds a pointer to this member, so the fixture has to stay at the
    // address where it was built.
    FakeWave wave;
    std::vector<ConversionBuilding*> makers; // the first four guide buildings
    TutorialArrowsHolder* guide = nullptr;
    HelpArrow* help = nullptr;
    // Null for the conversion buildings, which are in makers instead; the empty slots keep the
    // index equal to the enum value.
    std::vector<FakeBuilding*> buildings; // by GuideBuilding
    std::vector<GroundCell*> cells;       // cell n at n - 1
    std::vector<SceneObject*> arrows;

    explicit GuideScene(GuidePrefs prefs = {}, int arrowCount = kTutorialStepCount) {
        // A negative value leaves both keys unwritten. Zero is a value like any other and does
        // write them.
        if (prefs.tutorial >= 0) {
            engine.GetStorage().Prefs().SetInt("Tutorial", prefs.tutorial);
            engine.GetStorage().Prefs().SetInt("TutorialNumber", prefs.number);
        }
        // The services exist before the scene does, so a component can look them up as early as
        // its loading.
        services = std::make_unique<app::AnalyticsServices>(engine, std::string(), prefs.analytics);
        // The package drops progression events until it is initialised, so this has to come before
        // the guide can send one. Find gives null when the services are absent.
        if (auto* package = AnalyticsPackage::Find(engine)) package->Initialize();
        // Build appends to the lists without clearing them, so one fixture stands for one load. A
        // restart is played by a new fixture with the preferences set.
        engine.RegisterScene("Guide", [this, arrowCount](Scene&) { Build(arrowCount); });
        engine.LoadScene("Guide");
        // The first frame: the buildings load their records (which a test then changes).
        engine.Frame(kFrame);
    }

    // The guide is created last because its fields are filled from the lists made before it.
    void Build(int arrowCount) {
        game = scene.CreateObject("GameController")->AddComponent<GameController>();
        game->Enemies = &wave;
        army = scene.CreateObject("ArmyController")->AddComponent<ArmyController>();
        help = scene.CreateObject("HelpArrow")->AddComponent<HelpArrow>();
        for (int i = 0; i < kGuideBuildingCount; ++i) {
            SceneObject* o = scene.CreateObject("Building" + std::to_string(i));
            if (IsConversion(static_cast<GuideBuilding>(i))) {
                makers.push_back(o->AddComponent<ConversionBuilding>());
                makers.back()->BuildingIdentifier = o->name;
                buildings.push_back(nullptr);
            } else {
                buildings.push_back(o->AddComponent<FakeBuilding>());
            }
        }
        for (int i = 1; i <= kGuideCellCount; ++i)
            cells.push_back(scene.CreateObject("Cell" + std::to_string(i))->AddComponent<GroundCell>());
        // The count may differ from the number of steps, which lets a test give the guide a list
        // of another length.
        for (int i = 0; i < arrowCount; ++i) {
            SceneObject* arrow = scene.CreateObject("Arrow" + std::to_string(i));
            // Each arrow gets a place of its own, so a position tells which arrow it came from:
            // arrow 2 stands at (2, 3, -2).
            arrow->transform.SetPosition({float(i), 3, float(-i)});
            // All start switched off, so ActiveArrows reports only what was switched on later.
            arrow->SetActive(false);
            arrows.push_back(arrow);
        }
        guide = scene.CreateObject("TutorialArrowsHolder")->AddComponent<TutorialArrowsHolder>();
        guide->_arrows = arrows;
        guide->_sawmillBuilding = makers[0];
        guide->_soldierBuilding = makers[1];
        guide->_archerBuilding = makers[2];
        guide->_bricksBuilding = makers[3];
        // The fields follow the order of the enum after the four makers: _towerBuilding takes
        // buildings[4] and _wall3Building takes buildings[8]. A change in the enum's order has to
        // be repeated here.
        OpenableBuilding** refs[] = {&guide->_towerBuilding, &guide->_universityBuilding,
                                     &guide->_wall1Building, &guide->_wall2Building, &guide->_wall3Building};
        for (int i = 0; i < 5; ++i)
            *refs[i] = buildings[i + 4];
        GroundCell** cellRefs[] = {&guide->_cell1, &guide->_cell2, &guide->_cell3, &guide->_cell4,
                                   &guide->_cell5, &guide->_cell6, &guide->_cell7, &guide->_cell8,
                                   &guide->_cell9, &guide->_cell10};
        for (int i = 0; i < kGuideCellCount; ++i)
            *cellRefs[i] = cells[i];
    }

    // A warrior standing in the army's list (a bare soldier object that never starts).
    void AddWarrior() {
        SceneObject* o = scene.CreateObject("Warrior");
        // Switched off before the component is added, so the soldier is never attached to an
        // active object.
        o->SetActive(false);
        army->WarriorList.push_back(o->AddComponent<Soldier>());
    }
    // The two kinds keep the flag in different places. Call it after construction, as the first
    // frame loads the makers' records.
    void SetOpen(GuideBuilding b, bool open) {
        if (IsConversion(b))
            makers[static_cast<size_t>(b)]->buildingData.IsOpen = open;
        else
            buildings[static_cast<size_t>(b)]->open = open;
    }
    // For conversion buildings only: makers has four entries, so any other value would index past
    // its end.
    void SetProducing(GuideBuilding b, bool on) { makers[static_cast<size_t>(b)]->ProducingIsActive = on; }
    // The towers, walls and the university stand in as plain buildings.
    FakeBuilding& Plain(GuideBuilding b) { return *buildings[static_cast<size_t>(b)]; }
    // Returns a reference, so a test can set the amount as well as read it.
    int& Inventory(ResourceType type) { return game->Data.ResourceCountList[Index(type)]; }
    int Pref(const char* key) { return engine.GetStorage().Prefs().GetInt(key); }
    bool HasPref(const char* key) { return engine.GetStorage().Prefs().HasKey(key); }

    // Runs whole frames and stops at the first one that reaches the time: from 0, a target of 0.06
    // takes four frames and ends near 0.067. The small margin keeps a rounding error in the clock
    // from costing an extra frame.
    void RunUntil(double clock) {
        while (engine.Clock() + 1e-9 < clock)
            engine.Frame(kFrame);
    }
    void Run(double seconds) { RunUntil(engine.Clock() + seconds); }

    // The guide's own lines of the engine log, in order.
    std::vector<std::string> GuideLines() const {
        std::vector<std::string> lines;
        const std::string text = log.Text();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line may have no newline. Without this, end + 1 would wrap round to 0 and
            // the loop would start over.
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (line.rfind("Raise", 0) == 0 || line.rfind("Check _archer", 0) == 0) lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }
    // Every analytics event so far, as "service event level" (the upgrade: its content).
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& text : services->Log().Lines()) {
            const nlohmann::json line = nlohmann::json::parse(text);
            const std::string name = line["event"];
            std::string e = name;
            if (name == "progression") e += " " + line["status"].get<std::string>();
            // An upgrade's level is a number, which cannot be read as a string, so its content
            // stands in. Entries look like "levelStart 0001" or "progression start 0002".
            e += " " + (name == "upgrade" ? line["contentId"].get<std::string>()
                                          : line["level"].get<std::string>());
            events.push_back(e);
        }
        return events;
    }
    // Counts by method name alone, whichever object the invocation belongs to.
    int Pending(const std::string& method) {
        int n = 0;
        for (const auto& p : engine.Invocations().List())
            n += p.method == method;
        return n;
    }
    std::vector<int> ActiveArrows() const {
        std::vector<int> active;
        for (size_t i = 0; i < arrows.size(); ++i)
            if (arrows[i]->ActiveSelf()) active.push_back(static_cast<int>(i));
        return active;
    }
};
} // namespace isle::tutorial_test
