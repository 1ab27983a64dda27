#include "app/state_dump.h"

#include "game/core/game_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/settings/player_settings.h"

namespace isle::app {

void DumpEngine(Engine& engine, nlohmann::json& out) {
    out["clock"] = engine.Clock();
    out["frames"] = engine.FrameCount();
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& p : engine.Invocations().List())
        pending.push_back({{"object", p.object}, {"method", p.method}, {"due", p.due}});
    out["pending"] = std::move(pending);
}

void DumpCore(Engine& engine, nlohmann::json& out) {
    const GameController* controller = GameController::Instance;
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

void DumpFeedback(Engine& engine, nlohmann::json& out) {
    if (auto* settings = engine.FindSystem<PlayerSettings>())
        out["settings"] = {{"sound", settings->Current().soundOn},
                           {"vibration", settings->Current().vibrationOn}};
    if (auto* audio = engine.FindSystem<AudioSystem>()) out["audio"] = {{"played", audio->PlayedCount()}};
    out["haptics"] = {{"taps", engine.GetHaptics().Taps()}};
}

nlohmann::json DumpState(Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    DumpEngine(engine, out);
    DumpCore(engine, out);
    DumpFeedback(engine, out);
    DumpResources(engine, out);
    return out;
}
} // namespace isle::app
