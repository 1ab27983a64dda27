#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/core/engine.h"
#include "platform/host/browser_canvas.h"
#include "platform/host/browser_frames.h"
#include "platform/host/gl_backend.h"
#include "platform/host/host.h"
#include "platform/host/window_session.h"
#include "platform/render/renderer.h"
#include "platform/support/log.h"

// The browser's window is the page's canvas (browser_canvas.js) and its loop the page's own
// turns (browser_frames.js): no GLFW, a desktop window library emulated in script, and none
// of emscripten's general event and main loop libraries.
namespace isle::host {
namespace {
struct Session : WindowSession {
    long touchId = -1;
    bool started = false; // the game's frames have begun
};

// Keeps the canvas's drawing buffer at its CSS size times the page's backing ratio (the
// device pixel ratio within a pixel budget: page_bridge.js).
void FitCanvas(Session& s) {
    const auto [cssWidth, cssHeight] = CanvasCssSize();
    if (cssWidth <= 0 || cssHeight <= 0) return;
    const double ratio = EM_ASM_DOUBLE(
        {
            const f = Module['islekeepBackingRatio'];
            return f ? f($0, $1) : (window.devicePixelRatio || 1);
        },
        cssWidth, cssHeight);
    const int width = static_cast<int>(cssWidth * ratio + 0.5),
              height = static_cast<int>(cssHeight * ratio + 0.5);
    isle_canvas_set_buffer_size(width, height);
    ResizeScreen(s, width, height);
}

// CSS pixels relative to the canvas (y down) to drawing-buffer pixels from the bottom-left.
Vec2 ToPixels(double x, double y) {
    const auto [cssWidth, cssHeight] = CanvasCssSize();
    const int width = isle_canvas_buffer_width(), height = isle_canvas_buffer_height();
    const double sx = cssWidth > 0 ? width / cssWidth : 1, sy = cssHeight > 0 ? height / cssHeight : 1;
    return {static_cast<float>(x * sx), static_cast<float>((cssHeight - y) * sy)};
}

// Only the first finger steers; later ones are ignored until it lifts.
void OnTouch(Session& s, CanvasEvent kind, long id, Vec2 p) {
    if (kind == CanvasEvent::TouchStart) {
        if (s.touchId >= 0) return;
        s.touchId = id;
        s.engine->Pointer().Press(p);
    } else if (id == s.touchId) {
        s.engine->Pointer().Move(p);
        if (kind == CanvasEvent::TouchEnd || kind == CanvasEvent::TouchCancel) {
            s.engine->Pointer().Release();
            s.touchId = -1;
        }
    }
}

// The main button steers; the others are left to the browser.
bool OnMouse(Session& s, CanvasEvent kind, int button, Vec2 p) {
    if (button != 0 && kind != CanvasEvent::MouseMove) return false;
    if (kind == CanvasEvent::MouseDown) {
        s.mouseDown = true;
        s.engine->Pointer().Press(p);
    } else if (kind == CanvasEvent::MouseMove) {
        s.engine->Pointer().Move(p);
    } else if (s.mouseDown) {
        s.mouseDown = false;
        s.engine->Pointer().Move(p);
        s.engine->Pointer().Release();
    }
    return true;
}

// True keeps the browser's own handling away: touches never scroll, zoom or become mouse
// events; the page's own events (hiding, focus) go on as they would.
int OnCanvasEvent(void* data, int kindNumber, double id, double x, double y) {
    Session& s = *static_cast<Session*>(data);
    const auto kind = static_cast<CanvasEvent>(kindNumber);
    switch (kind) {
    case CanvasEvent::TouchStart:
    case CanvasEvent::TouchMove:
    case CanvasEvent::TouchEnd:
    case CanvasEvent::TouchCancel:
        OnTouch(s, kind, static_cast<long>(id), ToPixels(x, y));
        return 1;
    case CanvasEvent::MouseDown:
    case CanvasEvent::MouseMove:
    case CanvasEvent::MouseUp:
        return OnMouse(s, kind, static_cast<int>(id), ToPixels(x, y)) ? 1 : 0;
    case CanvasEvent::Visibility:
        s.hidden = id != 0;
        break;
    case CanvasEvent::Blur:
    case CanvasEvent::Focus:
        s.focused = kind == CanvasEvent::Focus;
        break;
    }
    s.UpdatePause();
    return 0;
}

// Until the game may start the opening curtain stays up: the page drew it, and the canvas
// keeps it while nothing else is drawn. The shaders were handed to the GPU when the window
// opened; they compile while the page goes through its turns of start-up (the font, the
// meshes, the save folder) and while the first frame builds the game's scene, and are checked
// when that frame draws: asked earlier, the check waits for the compiler. These turns run as
// soon as the page has nothing else to do rather than once per animation frame, so the save
// folder's reads from IndexedDB are not kept waiting.
bool CannotDraw(Session& s) {
    if (s.backend->CheckBuilt()) return false;
    StopBrowserFrames();
    EM_ASM({
        if (Module['onAbort']) Module['onAbort']('this browser cannot draw the game (WebGL2)');
    });
    return true;
}

bool StartBehindCurtain(Session& s) {
    if (s.options.ready && !s.options.ready()) return false;
    if (s.options.beforeFirstFrame) s.options.beforeFirstFrame();
    s.renderer->SetBackend(*s.backend);
    s.renderer->enabled = true;
    // Only a running game pauses and saves: before this there is nothing to save.
    isle_canvas_listen(OnCanvasEvent, &s);
    s.started = true;
    // From now on the browser's animation frames pace the loop.
    RunBrowserFramesEachAnimationFrame();
    return true;
}

void BrowserFrame(void* data) {
    Session& s = *static_cast<Session*>(data);
    FitCanvas(s);
    if (!s.started && !StartBehindCurtain(s)) return;
    Tick(s, emscripten_get_now() / 1000.0);
    CannotDraw(s);
}
} // namespace

int RunWindow(Engine& engine, Renderer& renderer, const WindowOptions& options) {
    if (!isle_canvas_open_webgl2()) {
        Log("islekeep: cannot open a WebGL2 context");
        return 3;
    }
    // Lives as long as the page: it keeps calling into it.
    auto* session = new Session;
    Session& s = *session;
    s.engine = &engine;
    s.renderer = &renderer;
    s.options = options;
    // Sizing the canvas clears it: the curtain goes up again at once.
    FitCanvas(s);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    s.backend = std::make_unique<GLBackend>(false, true);
    StartBrowserFrames(BrowserFrame, session);
    return 0;
}
} // namespace isle::host
#endif
