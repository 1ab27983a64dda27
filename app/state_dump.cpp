/*
 * Takes a snapshot of the running game as one JSON object. DumpState creates the object and passes
 * it by reference through one section writer after another, and the writers here put their results
 * under top-level keys of their own, so the sections share nothing but that object. They read the
 * engine passed in and the game's singletons, some of which may not exist yet. A missing
 * controller or player therefore gives null or an empty list, while a missing settings or audio
 * system leaves its key out.
 */
#include "app/state_dump.h"

#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/player/player.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/settings/player_settings.h"

namespace isle::app {

void DumpEngine(Engine& engine, nlohmann::json& out) {
    out["clock"] = engine.Clock();
    out["frames"] = engine.FrameCount();
    // Starting from array() makes an empty queue come out as [], where a default json value would
    // be null.
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& p : engine.Invocations().List())
        pending.push_back({{"object", p.object}, {"method", p.method}, {"due", p.due}});
    out["pending"] = std::move(pending);
}

void DumpCore(Engine& engine, nlohmann::json& out) {
    const GameController* controller = GameController::Instance;
    // The record is serialised by its own ToJson and parsed back, so it nests as real JSON and not
    // as one quoted string. Without a controller this key and "flags" are both null.
    out["record"] = controller ? nlohmann::json::parse(ToJson(controller->Data)) : nlohmann::json();
    out["flags"] = controller ? nlohmann::json{{"IsGame", controller->IsGame},
                                               {"IsWarActive", controller->IsWarActive},
                                               {"ResetData", controller->ResetData},
                                               {"TestMode", controller->TestMode}}
                              : nlohmann::json();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : engine.GetStorage().Prefs().All())
        prefs[key] = value;
    out["prefs"] = std::move(prefs);
}

void DumpIsland(Engine& engine, nlohmann::json& out) {
    nlohmann::json cells = nlohmann::json::array();
    // With no ground controller the loop is skipped and "cells" stays an empty array.
    if (const GroundController* ground = GroundController::Instance) {
        for (size_t i = 0; i < ground->GroundCellsList.size(); ++i) {
            const GroundCell& cell = *ground->GroundCellsList[i];
            // Both lists below are cut to the first n slots, so n must not exceed the size of
            // either container. With n = 2, amounts that begin 3, 1 are written as [3, 1] and
            // later slots are left out.
            const int n = cell.RequirementCount();
            const auto& amounts = cell.Data.currentResources;
            cells.push_back(
                {{"index", i},
                 {"name", cell.Object().name},
                 {"open", cell.Data.IsOpen},
                 {"offered", cell.IsOffered()},
                 {"delivered", std::vector<int>(amounts.begin(), amounts.begin() + n)},
                 {"required", std::vector<int>(cell._totalCounts.begin(), cell._totalCounts.begin() + n)}});
        }
    }
    out["cells"] = std::move(cells);
    nlohmann::json sites = nlohmann::json::array(); // in creation order
    // Sites come from a scene search, so they are listed even when there is no ground controller.
    for (const BuildingProccess* site : engine.GetScene().FindAll<BuildingProccess>())
        sites.push_back({{"name", site->Object().name},
                         {"offered", site->IsOffered()},
                         {"done", site->IsDone()},
                         {"delivered", site->CurrentCounts()},
                         {"required", site->_totalCounts}});
    out["sites"] = std::move(sites);
}

void DumpFeedback(Engine& engine, nlohmann::json& out) {
    // The key is absent, not null, when the engine has no such system, so a reader has to test for
    // it first. The same goes for "audio".
    if (auto* settings = engine.FindSystem<PlayerSettings>())
        out["settings"] = {{"sound", settings->Current().soundOn},
                           {"vibration", settings->Current().vibrationOn}};
    if (auto* audio = engine.FindSystem<AudioSystem>()) out["audio"] = {{"played", audio->PlayedCount()}};
    out["haptics"] = {{"taps", engine.GetHaptics().Taps()}};
}

void DumpPlayer(nlohmann::json& out) {
    const Player* player = Player::Instance;
    if (!player) {
        out["player"] = nullptr;
        return;
    }
    const Transform& t = player->GetTransform();
    const Vec3 p = t.Position();
    // A player without a rigid body reports zero velocity, the same as one standing still.
    const Vec3 v = player->_rigidbody ? player->_rigidbody->velocity : Vec3{0, 0, 0};
    nlohmann::json tools = nlohmann::json::array();
    for (const std::string& name : player->ShownTools())
        tools.push_back(name);
    // Any state other than Walk is written as "Idle", so a new state needs its own case here. The
    // animation is an empty string when there is no animator, and the zones give list sizes only.
    out["player"] = {
        {"position", {p.x, p.y, p.z}},
        {"yaw", t.EulerAngles().y},
        {"velocity", {v.x, v.y, v.z}},
        {"health", player->Health},
        {"alive", player->IsAlive},
        {"state", player->State == Player::States::Walk ? "Walk" : "Idle"},
        {"animation", player->_animator ? player->_animator->CurrentState() : std::string()},
        {"tools", std::move(tools)},
        {"zones",
         {{"hit", player->ActiveHitObjects().size()},
          {"building", player->ActiveBuildingProccesses().size()},
          {"island", player->ActiveIslandProccesses().size()},
          {"interaction", player->BuildInteractions().size()}}},
    };
}

nlohmann::json DumpState(Engine& engine) {
    // The json object sorts its keys by name, so the order of the calls below does not affect the
    // order of the output.
    nlohmann::json out = nlohmann::json::object();
    DumpEngine(engine, out);
    DumpCore(engine, out);
    DumpIsland(engine, out);
    DumpFeedback(engine, out);
    DumpResources(engine, out);
    DumpPlayer(out);
    DumpArmy(out);
    DumpBuildings(engine, out);
    DumpWaves(out);
    DumpTutorial(out);
    DumpUI(engine, out);
    return out;
}
} // namespace isle::app
