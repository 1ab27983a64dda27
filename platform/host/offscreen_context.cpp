/*
 * Builds an OpenGL ES 3 context through EGL that needs no window, and tears it down again with the
 * object. Create goes in steps: display, API, configuration, context, then making it current, and
 * each step stores its handle in State as soon as it has one. A failing step just returns with a
 * reason, because the destructor releases whatever was reached. In the browser build Create does
 * nothing but report failure.
 */
#include "platform/host/offscreen_context.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>
#endif

namespace isle::host {
#ifdef __EMSCRIPTEN__
// Empty, but it must be a complete type here so that the unique_ptr member can be destroyed. The
// pointer itself stays null in this build.
struct OffscreenContext::State {};
OffscreenContext::OffscreenContext() = default;
OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::Create(std::string& error) {
    error = "the browser has no offscreen context";
    return false;
}
#else
// Each handle starts at EGL's "none" value, which is how the destructor tells what was really
// made.
struct OffscreenContext::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

OffscreenContext::OffscreenContext() : state_(std::make_unique<State>()) {}

// The context is released from the thread first, since EGL puts off destroying a context or
// surface that is still current. The display goes last because the other calls need it.
OffscreenContext::~OffscreenContext() {
    if (state_->display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (state_->surface != EGL_NO_SURFACE) eglDestroySurface(state_->display, state_->surface);
    if (state_->context != EGL_NO_CONTEXT) eglDestroyContext(state_->display, state_->context);
    eglTerminate(state_->display);
}

namespace {
EGLDisplay OpenDisplay() {
    // Mesa's surfaceless platform needs no X server at all; fall back to the default one.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The query without a display returns null where EGL has no client extensions, hence the null
    // test before the search.
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that will not initialize is no use, so this falls through to the default
            // one.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}
} // namespace

bool OffscreenContext::Create(std::string& error) {
    State& s = *state_;
    s.display = OpenDisplay();
    if (s.display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL has no OpenGL ES";
        return false;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES3_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL can report success with zero matches, so the count is checked as well.
    if (!eglChooseConfig(s.display, attributes, &config, 1, &count) || count < 1) {
        error = "no EGL configuration for OpenGL ES 3";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (s.context == EGL_NO_CONTEXT) {
        error = "cannot create an OpenGL ES 3 context";
        return false;
    }
    // The backend draws into a framebuffer of its own; a tiny surface only satisfies EGL
    // where a surfaceless context is not allowed.
    if (eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) return true;
    const EGLint pbuffer[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    s.surface = eglCreatePbufferSurface(s.display, config, pbuffer);
    if (s.surface != EGL_NO_SURFACE && eglMakeCurrent(s.display, s.surface, s.surface, s.context))
        return true;
    error = "cannot make the offscreen context current";
    return false;
}
#endif
} // namespace isle::host
