#include "app/state_dump.h"

#include <cmath>

#include "content/art/art.h"
#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

namespace isle::app {
void DumpUI(Engine& engine, nlohmann::json& out) {
    // A renderer of its own, so a run without a window lists what a screen of its size
    // would show; nothing is drawn, the list is only built.
    NullRenderBackend nowhere;
    Renderer renderer(nowhere);
    renderer.LoadDefaultFont();
    content::RegisterArt(renderer);
    TextAudit audit;
    renderer.audit = &audit;
    // As a host does before it draws.
    engine.UI().LayOutAnchors(engine);
    renderer.BuildDrawList(engine);
    // Tenths are as fine as a pixel check needs, and keep the dump short.
    const auto tenths = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    nlohmann::json texts = nlohmann::json::array();
    for (const AuditedText& t : audit.texts)
        texts.push_back({{"text", t.text},
                         {"world", t.world},
                         {"rect", {tenths(t.x), tenths(t.y), tenths(t.w), tenths(t.h)}},
                         {"size", tenths(t.size)},
                         {"contrast", tenths(t.contrast)},
                         {"clipped", t.clipped},
                         {"hidden", t.hidden},
                         {"veiled", t.veiled}});
    out["ui"] = std::move(texts);
}
} // namespace isle::app
