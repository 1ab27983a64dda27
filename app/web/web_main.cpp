// The browser build's entry point. main() only mounts the save folder; the page loads it
// from IndexedDB and then calls islekeep_start, which creates the game and hands
// WebGame::Frame to the browser's animation loop. Nothing reads a record before that.
//
// Until the windowed host draws the island, WebCanvas stands in for it: it keeps the canvas
// at the page's size, clears it to the sea colour and turns touches and the mouse into the
// one pointer. The real host replaces WebCanvas and keeps the rest.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/data_folder.h"
#include "app/feedback.h"
#include "app/web/web_canvas.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace isle::app {
class WebGame {
public:
    WebGame() : feedback_(engine_, DataFolder(""), SoundOutput::Device) {
        canvas_.Attach(engine_);
        content::RegisterScenes(engine_);
        engine_.LoadScene(content::kGameScene);
        lastMs_ = emscripten_get_now();
    }

    // One frame of the page's animation loop.
    void Frame() {
        const double now = emscripten_get_now();
        const float delta = static_cast<float>((now - lastMs_) / 1000.0);
        lastMs_ = now;
        canvas_.BeforeFrame(engine_);
        engine_.Frame(delta);
        canvas_.AfterFrame(engine_);
        EM_ASM({ Module['islekeepFrameDone']($0); }, static_cast<double>(engine_.FrameCount()));
    }

    const char* StateJson() {
        const PointerState& p = engine_.PointerNow();
        const Settings& s = feedback_.Settings().Current();
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "{\"frames\":%llu,\"clock\":%.3f,\"screen\":[%.0f,%.0f],"
                      "\"pointer\":{\"x\":%.1f,\"y\":%.1f,\"pressed\":%s},"
                      "\"settings\":{\"sound\":%s,\"vibration\":%s},"
                      "\"audio\":{\"played\":%u,\"muted\":%s},\"haptics\":{\"taps\":%u}}",
                      static_cast<unsigned long long>(engine_.FrameCount()), engine_.Clock(),
                      engine_.ScreenSize().x, engine_.ScreenSize().y, p.position.x, p.position.y,
                      p.pressed ? "true" : "false", s.soundOn ? "true" : "false",
                      s.vibrationOn ? "true" : "false", feedback_.Audio().PlayedCount(),
                      feedback_.Audio().Muted() ? "true" : "false", engine_.GetHaptics().Taps());
        state_ = buf;
        return state_.c_str();
    }

    bool TapButton(const char* name) {
        SceneObject* object = engine_.GetScene().FindObject(name);
        if (!object || !object->ActiveInHierarchy()) return false;
        auto* button = object->GetComponent<UIButton>();
        if (!button || !button->interactable || !button->onClick) return false;
        button->onClick();
        return true;
    }

private:
    Engine engine_;
    Feedback feedback_;
    WebCanvas canvas_;
    double lastMs_ = 0;
    std::string state_;
};

namespace {
void RunFrame(void* game) {
    static_cast<WebGame*>(game)->Frame();
}
} // namespace
} // namespace isle::app

extern "C" {
// Called by the page once the save folder is loaded. The game lives as long as the page.
EMSCRIPTEN_KEEPALIVE isle::app::WebGame* islekeep_start() {
    auto* game = new isle::app::WebGame();
    emscripten_set_main_loop_arg(isle::app::RunFrame, game, 0, 0);
    return game;
}

EMSCRIPTEN_KEEPALIVE const char* islekeep_state(isle::app::WebGame* game) {
    return game->StateJson();
}

EMSCRIPTEN_KEEPALIVE int islekeep_tap_button(isle::app::WebGame* game, const char* name) {
    return game->TapButton(name) ? 1 : 0;
}
}

int main() {
    // clang-format off
    EM_ASM({ Module['islekeepSaves'].mount(UTF8ToString($0), function() { Module['islekeepStart'](); }); },
           isle::app::kWebDataFolder);
    // clang-format on
    return 0;
}
