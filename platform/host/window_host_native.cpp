/*
 * Runs the game in a desktop GLFW window until it is closed, its time limit passes or the
 * shouldStop hook says so. RunWindow brings up the window, its context, the curtain and the GL
 * backend in that order, then loops: polling events, giving Tick a turn and swapping when a frame
 * was drawn. The callbacks find the shared Session through the window's user pointer and only
 * queue pointer events, change the pause state or resize the screen. Afterwards it saves, takes
 * any screenshot and tears down in reverse, while the context still exists.
 */
#ifndef __EMSCRIPTEN__
#include <cstdio>
#include <memory>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/core/engine.h"
#include "platform/host/gl_backend.h"
#include "platform/host/host.h"
#include "platform/host/window_session.h"
#include "platform/render/renderer.h"
#include "platform/support/log.h"

namespace isle::host {
namespace {
struct Session : WindowSession {
    GLFWwindow* window = nullptr;
    double startTime = 0;
    double curtainMs = -1; // the opening curtain, presented before anything is loaded
};

void PrintStats(const Session& s) {
    if (!s.options.frameStats) return;
    // Work: the engine frame and the GL calls. Wall: from one shown frame to the next,
    // which includes the driver finishing the picture.
    const double frames = s.frames ? static_cast<double>(s.frames) : 1.0;
    // Counted from just before the loop, so start-up is left out but time spent paused is
    // included.
    const double wallMs = (glfwGetTime() - s.startTime) * 1000.0;
    std::fprintf(
        stderr,
        "frame-stats: first frame %.1f ms after start (the curtain; the island at %.1f ms); %llu frames; "
        "%.2f ms work, %.2f ms wall per frame; %d draw calls; %dx%d\n",
        s.curtainMs, s.firstFrameMs, static_cast<unsigned long long>(s.frames), s.busyMs / frames,
        wallMs / frames, s.renderer->LastDrawCalls(), static_cast<int>(s.engine->ScreenSize().x),
        static_cast<int>(s.engine->ScreenSize().y));
}

// Valid only once RunWindow has stored the pointer, and as long as it was stored as a Session*,
// since it passes through void*.
Session* SessionOf(GLFWwindow* w) {
    return static_cast<Session*>(glfwGetWindowUserPointer(w));
}

// Window coordinates (top-left, y down) to framebuffer pixels from the bottom-left.
Vec2 ToPixels(GLFWwindow* w, double x, double y) {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    // A minimized window may report a size of zero, hence the guard. With an 800x600 window on a
    // 1600x1200 framebuffer both scales are 2, so (100, 50) becomes (200, 1100).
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
        // The button callback carries no position, so it is asked for here.
        glfwGetCursorPos(w, &x, &y);
        if (action == GLFW_PRESS) {
            s.mouseDown = true;
            s.engine->Pointer().Press(ToPixels(w, x, y));
        } else if (action == GLFW_RELEASE && s.mouseDown) {
            s.mouseDown = false;
            // Release carries no position either: this move puts the pointer where the button came
            // up.
            s.engine->Pointer().Move(ToPixels(w, x, y));
            s.engine->Pointer().Release();
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        SessionOf(w)->engine->Pointer().Move(ToPixels(w, x, y));
    });
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        const Session& s = *SessionOf(w);
        // Held keys repeat as GLFW_REPEAT and are ignored. F1 arrives as 1, F12 as 12.
        if (action == GLFW_PRESS && key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12 && s.options.onFunctionKey)
            s.options.onFunctionKey(key - GLFW_KEY_F1 + 1);
    });
}

GLFWwindow* OpenWindow(const WindowOptions& options) {
    // Hints affect only windows created after them, so all come before glfwCreateWindow, which
    // returns null if they cannot be met.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    return glfwCreateWindow(options.width, options.height, "Islekeep", nullptr, nullptr);
}
} // namespace

int RunWindow(Engine& engine, Renderer& renderer, const WindowOptions& options) {
    // Set before glfwInit, which GLFW allows, so that a failed start is logged too.
    glfwSetErrorCallback([](int, const char* text) { Log(std::string("islekeep: GLFW: ") + text); });
    if (!glfwInit()) {
        Log("islekeep: cannot start GLFW (no display?)");
        // Exit codes: 3 when the window or its drawing cannot start, 2 when the screenshot fails,
        // 0 otherwise.
        return 3;
    }
    auto session = std::make_unique<Session>();
    Session& s = *session;
    s.engine = &engine;
    s.renderer = &renderer;
    s.options = options;
    s.window = OpenWindow(options);
    if (!s.window) {
        Log("islekeep: cannot open a window with OpenGL ES 3");
        glfwTerminate();
        return 3;
    }
    // GL calls need a current context, so this precedes the clear and the backend.
    glfwMakeContextCurrent(s.window);
    // The game opens behind a black curtain: show it now, before the shaders and the rest.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(s.window);
    s.curtainMs = Milliseconds(Clock::now() - options.started);
    s.backend = std::make_unique<GLBackend>(false);
    if (!s.backend->Ready()) {
        glfwDestroyWindow(s.window);
        glfwTerminate();
        return 3;
    }
    if (options.beforeFirstFrame) options.beforeFirstFrame();
    // Kept to be handed back at the end, because the session's own backend dies with this window.
    RenderBackend& previous = renderer.Backend();
    renderer.SetBackend(*s.backend);
    renderer.enabled = true;

    // Must come before InstallCallbacks, as each callback dereferences this pointer.
    glfwSetWindowUserPointer(s.window, session.get());
    InstallCallbacks(s.window);
    // Each swap now waits for the display's refresh, which paces the loop while frames are drawn.
    glfwSwapInterval(1);
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(s.window, &fw, &fh);
    // The size callback reports only changes, so the first size is passed on by hand.
    ResizeScreen(s, fw, fh);
    s.startTime = glfwGetTime();
    while (!glfwWindowShouldClose(s.window)) {
        glfwPollEvents();
        const double now = glfwGetTime();
        // Without a swap nothing waits for the display, so the timeout paces the loop instead: it
        // wakes on an event or after 50 ms, and still checks the time limit and shouldStop.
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
    // The renderer lets go of the session's backend before it is destroyed, and that happens
    // before the window takes the GL context with it.
    renderer.SetBackend(previous);
    s.backend.reset();
    glfwDestroyWindow(s.window);
    glfwTerminate();
    return code;
}
} // namespace isle::host
#endif
