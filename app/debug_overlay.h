#pragma once
#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"

namespace isle {
class Engine;
class Renderer;
class SceneObject;
class UIText;
} // namespace isle

namespace isle::app {
// The numbers behind a frame, over the game in the bottom-left corner: frame time, draw
// calls, objects, pooled copies and the save queue. Shown with --overlay or F3 in the window;
// it follows the scene through reloads. Add it before the renderer, so a frame draws what it
// just wrote.
class DebugOverlay : public EngineSystem {
public:
    explicit DebugOverlay(bool shown) : shown_(shown) {}
    // Draws nowhere until the window has its renderer; headless runs count no draw calls.
    void SetRenderer(const Renderer* renderer) { renderer_ = renderer; }
    void Toggle() { shown_ = !shown_; }
    bool Shown() const { return shown_; }
    void Late(Engine& engine) override;
    // The lines as they are now shown (empty while hidden).
    const std::string& Text() const { return text_; }

private:
    UIText* Label(Engine& engine);

    bool shown_;
    const Renderer* renderer_ = nullptr;
    ObjectHandle root_{};
    SceneObject* panel_ = nullptr;
    UIText* label_ = nullptr;
    double averageMs_ = 0;
    float sinceUpdate_ = 1;
    std::string text_;
};
} // namespace isle::app
