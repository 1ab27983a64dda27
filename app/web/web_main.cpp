// The browser's entry point. The page has put up the opening black curtain in WebGL already,
// compiled the game's code as it came and started loading the save folder from IndexedDB;
// main() takes over the canvas. Behind the curtain the shaders compile while the font and the
// art are made, a piece per turn of the loop while the folder is still on its way (the loop
// sleeps if they are done first) and the rest at once; then the game is set up and the
// island's first frame is drawn in the same turn. The sounds are made a few at a time in the
// frames after the first. Nothing reads or writes a record before the folder is loaded (a
// first visit has none to wait for).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <initializer_list>
#include <string>

#include "app/analytics_services.h"
#include "app/feedback.h"
#include "content/art/art.h"
#include "content/scenes.h"
#include "content/version.h"
#include "game/buildings/converse_resource_button.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/resource_deploying_canvas.h"
#include "game/core/game_controller.h"
#include "game/player/game_ui.h"
#include "platform/core/engine.h"
#include "platform/host/browser_canvas.h"
#include "platform/host/browser_frames.h"
#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/support/decimal.h"
#include "platform/support/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/web/persist.h"

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace isle::app {
// The IndexedDB-backed folder that holds records and preferences.
inline constexpr const char* kWebDataFolder = "/data";

class WebGame {
public:
    void Run() {
        host::WindowOptions options;
        options.ready = [this] { return StartStep(); };
        options.afterFrame = [this](Engine& e) {
            EM_ASM({ Module['islekeepFrameDone']($0, $1); }, static_cast<double>(e.FrameCount()),
                   ShowsIsland(e) ? 1 : 0);
            // What no frame asked for yet (pictures, glyphs), a millisecond's worth a frame once
            // the island shows, so a panel that opens later finds its own ready.
            for (const double until = emscripten_get_now() + 1; renderer_.Atlas().PaintNext();)
                if (emscripten_get_now() >= until) break;
        };
        if (host::RunWindow(engine_, renderer_, options) != 0)
            EM_ASM({ Module['onAbort']('this browser cannot draw the game (no WebGL2)'); });
    }

    const char* StateJson() {
        const PointerState& p = engine_.PointerNow();
        const Settings& s = feedback_->Settings().Current();
        const PlayerData record = GameController::Instance ? GameController::Instance->Data : PlayerData{};
        int resources = 0;
        for (int count : record.ResourceCountList)
            resources += count;
        // Written piece by piece: printf's formatting is code the page would download.
        std::string& out = state_;
        out = "{\"frames\":" + std::to_string(engine_.FrameCount()) + ",\"clock\":";
        AppendFixed(out, engine_.Clock(), 3);
        out += ",\"screen\":";
        AppendNumbers(out, {engine_.ScreenSize().x, engine_.ScreenSize().y}, 0);
        out += ",\"pointer\":{\"x\":";
        AppendFixed(out, p.position.x, 1);
        out += ",\"y\":";
        AppendFixed(out, p.position.y, 1);
        out += std::string(",\"pressed\":") + Flag(p.pressed) +
               "},\"settings\":{\"sound\":" + Flag(s.soundOn) + ",\"vibration\":" + Flag(s.vibrationOn) +
               "},\"audio\":{\"played\":" + std::to_string(feedback_->Audio().PlayedCount()) +
               ",\"muted\":" + Flag(feedback_->Audio().Muted()) +
               "},\"haptics\":{\"taps\":" + std::to_string(engine_.GetHaptics().Taps()) +
               "},\"saves\":{\"all\":" + std::to_string(engine_.GetStorage().SaveAllCount()) +
               "},\"version\":\"" + content::GameVersion() +
               "\",\"record\":{\"wave\":" + std::to_string(record.Wave) +
               ",\"resources\":" + std::to_string(resources) + "},";
        AppendSavedState(out);
        state_ += "}";
        return state_.c_str();
    }

    void SaveAll() { engine_.GetStorage().SaveAll(); }

    static const char* Flag(bool on) { return on ? "true" : "false"; }
    // A JSON array of numbers with `decimals` places.
    static void AppendNumbers(std::string& out, std::initializer_list<double> numbers, int decimals) {
        out += '[';
        for (const double n : numbers) {
            if (out.back() != '[') out += ',';
            AppendFixed(out, n, decimals);
        }
        out += ']';
    }

    // The inventory and the conversion buildings as the game holds them, for the browser
    // test to see what a tap paid and what it made.
    void AppendSavedState(std::string& out) {
        out += "\"inventory\":[";
        if (GameController* game = GameController::Instance)
            for (size_t i = 0; i < game->Data.ResourceCountList.size(); ++i)
                out += (i ? "," : "") + std::to_string(game->Data.ResourceCountList[i]);
        out += "],\"buildings\":[";
        bool first = true;
        for (const ConversionBuilding* b : engine_.GetScene().All<ConversionBuilding>()) {
            out += std::string(first ? "" : ",") + "{\"id\":\"" + b->BuildingIdentifier +
                   "\",\"open\":" + (b->buildingData.IsOpen ? "true" : "false") +
                   ",\"producing\":" + (b->ProducingIsActive ? "true" : "false") +
                   ",\"queued\":" + std::to_string(b->QueuedBatches()) + "}";
            first = false;
        }
        out += "]";
    }

    // Offers a conversion building's deploy buttons, as the player walking into its zone does.
    bool ShowDeploy(const char* building) {
        for (ConversionBuilding* b : engine_.GetScene().All<ConversionBuilding>()) {
            if (b->BuildingIdentifier != building) continue;
            b->CheckToShowDeployButtons();
            return true;
        }
        return false;
    }

    // Taps a conversion building's deploy button in the world, as a tap that lands on it does.
    bool TapDeploy(const char* building, bool all) {
        for (ConversionBuilding* b : engine_.GetScene().All<ConversionBuilding>()) {
            if (b->BuildingIdentifier != building || !b->_deployingCanvas) continue;
            ConverseResourceButton* button =
                all ? b->_deployingCanvas->_buttonAll : b->_deployingCanvas->_buttonOne;
            if (!button || !button->IsShown()) return false;
            button->OnTapped();
            return true;
        }
        return false;
    }

    bool TapButton(const char* name) {
        SceneObject* object = engine_.GetScene().FindObject(name);
        if (!object || !object->ActiveInHierarchy()) return false;
        auto* button = object->GetComponent<UIButton>();
        if (!button || !button->interactable || !button->Clickable()) return false;
        button->Click();
        return true;
    }

    // The bounds of a named UI image in CSS pixels from the top-left, "null" when it is
    // not on screen.
    const char* UIRectJson(const char* name) {
        SceneObject* object = engine_.GetScene().FindObject(name);
        auto* image = object ? object->GetComponent<UIImage>() : nullptr;
        if (!image || !object->ActiveInHierarchy()) return "null";
        const Vec2 screen = engine_.ScreenSize();
        const UIRect r = ScreenRect(*object, image->size, screen);
        const Vec2 reach = glm::abs(r.axisX) + glm::abs(r.axisY);
        // In CSS pixels: the drawing buffer may hold fewer pixels than the device has.
        const auto [cssWidth, cssHeight] = host::CanvasCssSize();
        const double ratio = cssWidth > 0 ? screen.x / cssWidth : emscripten_get_device_pixel_ratio();
        state_.clear();
        AppendNumbers(state_,
                      {(r.centre.x - reach.x) / ratio, (screen.y - r.centre.y - reach.y) / ratio,
                       (r.centre.x + reach.x) / ratio, (screen.y - r.centre.y + reach.y) / ratio},
                      1);
        return state_.c_str();
    }

    // Every text of a frame built now, as the native state dump's "ui" list: the same
    // audit of what the renderer draws, at the drawing buffer's size.
    const char* UIAuditJson() {
        TextAudit audit;
        renderer_.audit = &audit;
        engine_.UI().LayOutAnchors(engine_);
        renderer_.BuildDrawList(engine_);
        renderer_.audit = nullptr;
        std::string out = "[";
        for (const AuditedText& t : audit.texts) {
            if (out.size() > 1) out += ',';
            out += "{\"text\":\"";
            for (const char c : t.text) {
                if (c == '"' || c == '\\') out += '\\';
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
            }
            out += std::string("\",\"world\":") + Flag(t.world) + ",\"rect\":";
            AppendNumbers(out, {t.x, t.y, t.w, t.h}, 1);
            out += ",\"size\":";
            AppendFixed(out, t.size, 1);
            out += ",\"contrast\":";
            AppendFixed(out, t.contrast, 1);
            out += std::string(",\"clipped\":") + Flag(t.clipped) + ",\"hidden\":" + Flag(t.hidden) +
                   ",\"veiled\":" + Flag(t.veiled) + "}";
        }
        out += ']';
        state_ = out;
        return state_.c_str();
    }

    void SetSafeInsets(float left, float right, float top, float bottom) {
        engine_.UI().SetSafeInsets({left, right, top, bottom});
    }

    // The revive curtain, for the browser test to see that it covers the page.
    void ShowCurtain(bool up) {
        if (!GameUI::Instance) return;
        if (up)
            GameUI::Instance->ShowBlackCurtain();
        else
            GameUI::Instance->HideBlackCurtain(0);
    }

private:
    // The start behind the curtain: the pieces that need no record, then the set-up once the
    // save folder is in. While IndexedDB is still being read, one piece per turn, so its
    // answers come in between; once it is in, the rest runs back to back in this turn.
    // True once the game is set up.
    bool StartStep() {
        if (stage_ == Stage::Running) return true;
        if (nextPiece_ == 0) NoteStage("main");
        // The font first, then the art.
        while (nextPiece_ <= content::kArtPieces) {
            if (nextPiece_ == 0 && !renderer_.LoadDefaultFont())
                Log("islekeep: the font could not be loaded");
            if (nextPiece_ > 0) content::RegisterArtPiece(renderer_, nextPiece_ - 1);
            ++nextPiece_;
            if (nextPiece_ == 1) NoteStage("font");
            if (nextPiece_ > content::kArtPieces) NoteStage("art");
            if (!SavesLoaded()) return false;
        }
        if (!SavesLoaded()) {
            // Nothing else to do before the folder is in: the loop sleeps until it is,
            // rather than spinning turns that IndexedDB's answers have to wait between.
            host::PauseBrowserFrames();
            EM_ASM({ Module['islekeepSaves'].whenLoaded(function() { Module['resumeMainLoop'](); }); });
            return false;
        }
        SetUp();
        NoteStage("setup");
        stage_ = Stage::Running;
        return true;
    }

    // A frame of the game scene, seen through its camera: the start scene before it draws
    // only the sky's colour.
    static bool ShowsIsland(Engine& e) {
        for (const Camera* camera : e.GetScene().All<Camera>())
            if (camera->Object().ActiveInHierarchy()) return true;
        return false;
    }

    static void NoteStage(const char* name) {
        EM_ASM({ Module['islekeepStage'](UTF8ToString($0)); }, name);
    }

    // The page has copied the save folder in from IndexedDB (or found none).
    static bool SavesLoaded() {
        // clang-format off
        return EM_ASM_INT({ return Module['islekeepSaves'].loadedMs !== undefined; }) != 0;
        // clang-format on
    }

    void SetUp() {
        engine_.GetStorage().Open(kWebDataFolder);
        // Every saved record or preference is kept at once and reaches IndexedDB in the next batch.
        engine_.GetStorage().Files().SetAfterWrite([](const std::string& id) { web::PersistRecord(id); });
        feedback_ = std::make_unique<Feedback>(engine_, SoundOutput::Device);
        analytics_ = std::make_unique<AnalyticsServices>(engine_, kWebDataFolder);
        content::RegisterScenes(engine_);
        engine_.LoadScene(content::kStartScene);
        // The start scene only hands over to the game scene in its first frame. That frame
        // runs here, undrawn and taking no time, so the first frame drawn is the island's,
        // in this same turn, rather than the sky's colour and the island one frame later.
        engine_.Frame(0);
        feedback_->Audio().MakeSlicesFromFrame(engine_.FrameCount() + 2);
        engine_.AddSystem(&renderer_);
        EM_ASM({ Module['islekeepStarted']($0); }, this);
    }

    enum class Stage { Starting, Running };
    Stage stage_ = Stage::Starting;
    int nextPiece_ = 0;
    Engine engine_;
    NullRenderBackend nowhere_; // the host puts the WebGL2 backend in
    Renderer renderer_{nowhere_};
    std::unique_ptr<Feedback> feedback_;
    std::unique_ptr<AnalyticsServices> analytics_;
    std::string state_;
};
} // namespace isle::app

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* islekeep_state(isle::app::WebGame* game) {
    return game->StateJson();
}

// The page is being hidden or closed: every record now, before the copy to IndexedDB.
EMSCRIPTEN_KEEPALIVE void islekeep_save_all(isle::app::WebGame* game) {
    game->SaveAll();
}

EMSCRIPTEN_KEEPALIVE const char* islekeep_ui_audit(isle::app::WebGame* game) {
    return game->UIAuditJson();
}

EMSCRIPTEN_KEEPALIVE const char* islekeep_ui_rect(isle::app::WebGame* game, const char* name) {
    return game->UIRectJson(name);
}

// In drawing-buffer pixels, from the page's safe-area insets.
EMSCRIPTEN_KEEPALIVE void islekeep_safe_insets(isle::app::WebGame* game, double left, double right,
                                               double top, double bottom) {
    game->SetSafeInsets(static_cast<float>(left), static_cast<float>(right), static_cast<float>(top),
                        static_cast<float>(bottom));
}

EMSCRIPTEN_KEEPALIVE void islekeep_curtain(isle::app::WebGame* game, int up) {
    game->ShowCurtain(up != 0);
}

EMSCRIPTEN_KEEPALIVE int islekeep_show_deploy(isle::app::WebGame* game, const char* building) {
    return game->ShowDeploy(building) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int islekeep_tap_deploy(isle::app::WebGame* game, const char* building, int all) {
    return game->TapDeploy(building, all != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int islekeep_tap_button(isle::app::WebGame* game, const char* name) {
    return game->TapButton(name) ? 1 : 0;
}
}

int main() {
    // The page started loading this folder already (the same one: it goes on as it is).
    EM_ASM({ Module['islekeepSaves'].mount(UTF8ToString($0)); }, isle::app::kWebDataFolder);
    // The game lives as long as the page.
    auto* game = new isle::app::WebGame();
    game->Run();
    return 0;
}
