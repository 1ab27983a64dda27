#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/engine.h"
#include "platform/host/browser_frames.h"
#include "platform/host/gl_backend.h"
#include "platform/host/host.h"
#include "platform/host/window_session.h"
#include "platform/render/renderer.h"
#include "platform/support/log.h"

// The browser's window is the page's canvas, its context WebGL2 through html5.h and its
// loop the page's own turns: no GLFW (a desktop window library emulated in script).
namespace isle::host {
namespace {
constexpr const char* kCanvas = "#canvas";

struct Session : WindowSession {
    long touchId = -1;
    bool started = false; // the game's frames have begun
};

// Keeps the canvas's drawing buffer at its CSS size times the page's backing ratio (the
// device pixel ratio within a pixel budget: page_bridge.js).
void FitCanvas(Session& s) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) return;
    const double ratio = EM_ASM_DOUBLE(
        {
            const f = Module['islekeepBackingRatio'];
            return f ? f($0, $1) : (window.devicePixelRatio || 1);
        },
        cssWidth, cssHeight);
    const int width = static_cast<int>(cssWidth * ratio + 0.5),
              height = static_cast<int>(cssHeight * ratio + 0.5);
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current != width || currentHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    ResizeScreen(s, width, height);
}

// CSS pixels relative to the canvas (y down) to drawing-buffer pixels from the bottom-left.
Vec2 ToPixels(double x, double y) {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    int width = 1, height = 1;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    const double sx = cssWidth > 0 ? width / cssWidth : 1, sy = cssHeight > 0 ? height / cssHeight : 1;
    return {static_cast<float>(x * sx), static_cast<float>((cssHeight - y) * sy)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    Session& s = *static_cast<Session*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 p = ToPixels(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && s.touchId < 0) {
            // Only the first finger steers; later ones are ignored until it lifts.
            s.touchId = t.identifier;
            s.engine->Pointer().Press(p);
        } else if (t.identifier == s.touchId) {
            s.engine->Pointer().Move(p);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                s.engine->Pointer().Release();
                s.touchId = -1;
            }
        }
    }
    return EM_TRUE; // no emulated mouse events after touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    Session& s = *static_cast<Session*>(data);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 p = ToPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        s.mouseDown = true;
        s.engine->Pointer().Press(p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        s.engine->Pointer().Move(p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && s.mouseDown) {
        s.mouseDown = false;
        s.engine->Pointer().Move(p);
        s.engine->Pointer().Release();
    }
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Session& s = *static_cast<Session*>(data);
    s.hidden = e->hidden != 0;
    s.UpdatePause();
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    Session& s = *static_cast<Session*>(data);
    s.focused = type != EMSCRIPTEN_EVENT_BLUR;
    s.UpdatePause();
    return EM_FALSE;
}

void InstallBrowserCallbacks(Session& s) {
    emscripten_set_touchstart_callback(kCanvas, &s, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, &s, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, &s, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, &s, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, &s, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, &s, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(&s, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, OnFocus);
}

// Until the game may start the opening curtain stays up: the page drew it, and the canvas
// keeps it while nothing else is drawn. The shaders were handed to the GPU when the window
// opened; they compile while the page goes through its turns of start-up (the font, the
// meshes, the save folder) and are checked once it says the game is ready: asked earlier, the
// check waits for the compiler. These turns run as soon as the page has nothing else to do
// rather than once per animation frame, so the save folder's reads from IndexedDB are not
// kept waiting.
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
    if (CannotDraw(s)) return false;
    if (s.options.beforeFirstFrame) s.options.beforeFirstFrame();
    s.renderer->SetBackend(*s.backend);
    s.renderer->enabled = true;
    // Only a running game pauses and saves: before this there is nothing to save.
    InstallBrowserCallbacks(s);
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
}

// The attributes the page's curtain asked for: the canvas has one context, and the game
// draws in it.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE OpenContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_FALSE; // WebGL2 alone draws the game
    return emscripten_webgl_create_context(kCanvas, &attributes);
}
} // namespace

int RunWindow(Engine& engine, Renderer& renderer, const WindowOptions& options) {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = OpenContext();
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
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
