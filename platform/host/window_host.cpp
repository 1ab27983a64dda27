#include <cstdio>
#include <memory>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/core/engine.h"
#include "platform/host/gl_backend.h"
#include "platform/host/host.h"
#include "platform/render/renderer.h"
#include "platform/support/log.h"

namespace isle::host {
namespace {
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What the window's callbacks and the frame loop share.
struct Session {
    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    GLFWwindow* window = nullptr;
    std::unique_ptr<GLBackend> backend;
    WindowOptions options;
    double lastTime = 0;
    double startTime = 0;
    bool focused = true;
    bool hidden = false;
    bool mouseDown = false;
    long touchId = -1;
    uint64_t frames = 0;
    double firstFrameMs = -1;
    double curtainMs = -1; // the opening curtain, presented before anything is loaded
    double busyMs = 0;
    bool started = false; // the browser's game frames have begun

    void UpdatePause() {
        const bool pause = !focused || hidden;
        // The player may never come back (the app is swiped away, the tab closed): save now,
        // and on disk before the game sleeps, as the system may end it without a word.
        if (pause && !engine->Paused()) {
            engine->GetStorage().SaveAll();
            engine->GetStorage().Files().Flush();
            Log("islekeep: paused; the game is saved");
        }
        engine->SetPaused(pause);
    }
};

void ResizeScreen(Session& s, int width, int height) {
    if (width > 0 && height > 0)
        s.engine->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

// One turn of the loop: advance the engine, which draws in its late turn, and count.
bool Tick(Session& s, double now) {
    const double delta = s.lastTime > 0 ? now - s.lastTime : 1.0 / 60.0;
    s.lastTime = now;
    const uint64_t drawnBefore = s.renderer->FramesDrawn();
    const auto begin = Clock::now();
    if (s.options.beforeFrame) s.options.beforeFrame(*s.engine, delta);
    s.engine->Frame(static_cast<float>(delta));
    if (s.options.afterFrame) s.options.afterFrame(*s.engine);
    const bool drew = s.renderer->FramesDrawn() != drawnBefore;
    if (drew) {
        s.busyMs += Milliseconds(Clock::now() - begin);
        ++s.frames;
        if (s.firstFrameMs < 0) s.firstFrameMs = Milliseconds(Clock::now() - s.options.started);
    }
    return drew;
}

#ifndef __EMSCRIPTEN__
void PrintStats(const Session& s) {
    if (!s.options.frameStats) return;
    // Work: the engine frame and the GL calls. Wall: from one shown frame to the next,
    // which includes the driver finishing the picture.
    const double frames = s.frames ? static_cast<double>(s.frames) : 1.0;
    const double wallMs = (glfwGetTime() - s.startTime) * 1000.0;
    std::fprintf(
        stderr,
        "frame-stats: first frame %.1f ms after start (the curtain; the island at %.1f ms); %llu frames; "
        "%.2f ms work, %.2f ms wall per frame; %d draw calls; %dx%d\n",
        s.curtainMs, s.firstFrameMs, static_cast<unsigned long long>(s.frames), s.busyMs / frames,
        wallMs / frames, s.renderer->LastDrawCalls(), static_cast<int>(s.engine->ScreenSize().x),
        static_cast<int>(s.engine->ScreenSize().y));
}
#endif

#ifndef __EMSCRIPTEN__
Session* SessionOf(GLFWwindow* w) {
    return static_cast<Session*>(glfwGetWindowUserPointer(w));
}

// Window coordinates (top-left, y down) to framebuffer pixels from the bottom-left.
Vec2 ToPixels(GLFWwindow* w, double x, double y) {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1,
                 sy = wh > 0 ? static_cast<double>(fh) / wh : 1;
    return {static_cast<float>(x * sx), static_cast<float>((wh - y) * sy)};
}

void InstallCallbacks(GLFWwindow* window) {
    glfwSetFramebufferSizeCallback(
        window, [](GLFWwindow* w, int width, int height) { ResizeScreen(*SessionOf(w), width, height); });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        Session& s = *SessionOf(w);
        s.focused = focused != 0;
        s.UpdatePause();
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
        Session& s = *SessionOf(w);
        s.hidden = iconified != 0;
        s.UpdatePause();
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        Session& s = *SessionOf(w);
        double x = 0, y = 0;
        glfwGetCursorPos(w, &x, &y);
        if (action == GLFW_PRESS) {
            s.mouseDown = true;
            s.engine->Pointer().Press(ToPixels(w, x, y));
        } else if (action == GLFW_RELEASE && s.mouseDown) {
            s.mouseDown = false;
            s.engine->Pointer().Move(ToPixels(w, x, y));
            s.engine->Pointer().Release();
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        SessionOf(w)->engine->Pointer().Move(ToPixels(w, x, y));
    });
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        const Session& s = *SessionOf(w);
        if (action == GLFW_PRESS && key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12 && s.options.onFunctionKey)
            s.options.onFunctionKey(key - GLFW_KEY_F1 + 1);
    });
}
#else
constexpr const char* kCanvas = "#canvas";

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
// meshes, the save folder) and while the first frame builds the game's scene, and are checked
// when that frame draws: asked earlier, the check waits for the compiler. These turns run as
// soon as the page has nothing else to do rather than once per animation frame, so the save
// folder's reads from IndexedDB are not kept waiting.
bool CannotDraw(Session& s) {
    if (s.backend->CheckBuilt()) return false;
    emscripten_cancel_main_loop();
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
    InstallBrowserCallbacks(s);
    s.started = true;
    // From now on the browser's animation frames pace the loop.
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    return true;
}

void BrowserFrame(void* data) {
    Session& s = *static_cast<Session*>(data);
    FitCanvas(s);
    if (!s.started && !StartBehindCurtain(s)) return;
    Tick(s, emscripten_get_now() / 1000.0);
    CannotDraw(s);
}
#endif

GLFWwindow* OpenWindow(const WindowOptions& options) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#ifndef __EMSCRIPTEN__
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    return glfwCreateWindow(options.width, options.height, "Islekeep", nullptr, nullptr);
}
} // namespace

int RunWindow(Engine& engine, Renderer& renderer, const WindowOptions& options) {
    glfwSetErrorCallback([](int, const char* text) { Log(std::string("islekeep: GLFW: ") + text); });
    if (!glfwInit()) {
        Log("islekeep: cannot start GLFW (no display?)");
        return 3;
    }
    // Lives as long as the window: in the browser the page keeps calling into it.
    auto* session = new Session;
    Session& s = *session;
    s.engine = &engine;
    s.renderer = &renderer;
    s.options = options;
#ifdef __EMSCRIPTEN__
    // The page sized the canvas for its curtain: a window of that size keeps it, where any
    // other size would make GLFW reset the drawing buffer and FitCanvas reset it once more.
    WindowOptions sized = options;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width > 0 && height > 0) sized.width = width, sized.height = height;
    s.window = OpenWindow(sized);
#else
    s.window = OpenWindow(options);
#endif
    if (!s.window) {
        Log("islekeep: cannot open a window with OpenGL ES 3");
        glfwTerminate();
        delete session;
        return 3;
    }
    glfwMakeContextCurrent(s.window);
#ifdef __EMSCRIPTEN__
    // Sizing the canvas clears it: the curtain goes up again at once.
    FitCanvas(s);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    s.backend = std::make_unique<GLBackend>(false, true);
    emscripten_set_main_loop_arg(BrowserFrame, session, 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    return 0;
#else
    // The game opens behind a black curtain: show it now, before the shaders and the rest.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(s.window);
    s.curtainMs = Milliseconds(Clock::now() - options.started);
    s.backend = std::make_unique<GLBackend>(false);
    if (!s.backend->Ready()) {
        glfwDestroyWindow(s.window);
        glfwTerminate();
        delete session;
        return 3;
    }
    if (options.beforeFirstFrame) options.beforeFirstFrame();
    RenderBackend& previous = renderer.Backend();
    renderer.SetBackend(*s.backend);
    renderer.enabled = true;

    glfwSetWindowUserPointer(s.window, session);
    InstallCallbacks(s.window);
    glfwSwapInterval(1);
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(s.window, &fw, &fh);
    ResizeScreen(s, fw, fh);
    s.startTime = glfwGetTime();
    while (!glfwWindowShouldClose(s.window)) {
        glfwPollEvents();
        const double now = glfwGetTime();
        if (Tick(s, now))
            glfwSwapBuffers(s.window);
        else
            glfwWaitEventsTimeout(0.05); // paused: nothing to draw, keep the CPU quiet
        if (options.seconds && now - s.startTime >= *options.seconds) break;
        if (options.shouldStop && options.shouldStop()) break;
    }
    engine.GetStorage().SaveAll(); // the window closed
    int code = 0;
    if (!options.screenshot.empty()) {
        // The back buffer is undefined after a swap: draw the same moment once more to keep it.
        renderer.Render(engine);
        std::string error;
        if (!SaveScreenshot(renderer, options.screenshot, error)) {
            Log("islekeep: screenshot: " + error);
            code = 2;
        }
    }
    PrintStats(s);
    renderer.SetBackend(previous);
    s.backend.reset();
    glfwDestroyWindow(s.window);
    glfwTerminate();
    delete session;
    return code;
#endif
}
} // namespace isle::host
