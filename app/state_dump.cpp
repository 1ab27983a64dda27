#include "app/state_dump.h"

#include "platform/core/engine.h"

namespace isle::app {

void DumpEngine(Engine& engine, nlohmann::json& out) {
    out["clock"] = engine.Clock();
    out["frames"] = engine.FrameCount();
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& p : engine.Invocations().List())
        pending.push_back({{"object", p.object}, {"method", p.method}, {"due", p.due}});
    out["pending"] = std::move(pending);
}

nlohmann::json DumpState(Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    DumpEngine(engine, out);
    return out;
}
} // namespace isle::app
