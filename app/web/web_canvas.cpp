/*
 * Ties the page's canvas to the engine: it creates the WebGL2 context, keeps the drawing buffer at
 * the page's size in device pixels, and turns touch and mouse events into one pointer. Attach
 * comes first, because the event handlers reach the engine through the address it stores.
 * BeforeFrame measures the canvas, and the sizes it leaves behind serve the clear in AfterFrame as
 * well as the conversion of event positions in ToPixels.
 */
#include "app/web/web_canvas.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "platform/core/engine.h"

namespace isle::app {
namespace {
constexpr const char* kCanvas = "#canvas";
} // namespace

// The browser keeps this object's address as user data, so the registrations made in Attach are
// undone here with null callbacks on the same targets. A handler left behind would run on a
// destroyed object.
WebCanvas::~WebCanvas() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    if (gl_) emscripten_webgl_destroy_context(gl_);
}

void WebCanvas::Attach(Engine& engine) {
    engine_ = &engine;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.alpha = false;
    attrs.antialias = false;
    gl_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl_) emscripten_webgl_make_context_current(gl_);

    emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, OnMouse);
    // Released outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    // Measures once now, so the engine has a real screen size before its first frame.
    BeforeFrame(engine);
}

void WebCanvas::BeforeFrame(Engine& engine) {
    emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_);
    // At least 1, because ToPixels divides by these sizes and a collapsed canvas measures 0.
    if (cssWidth_ < 1) cssWidth_ = 1;
    if (cssHeight_ < 1) cssHeight_ = 1;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(std::lround(cssWidth_ * ratio));
    const int h = static_cast<int>(std::lround(cssHeight_ * ratio));
    // Setting a canvas's size wipes its drawing buffer even when the numbers are the same, so it
    // is done only on a change.
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        emscripten_set_canvas_element_size(kCanvas, w, h);
    }
    engine.SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

void WebCanvas::AfterFrame(Engine&) {
    if (!gl_) return;
    emscripten_webgl_make_context_current(gl_);
    glViewport(0, 0, width_, height_);
    glClearColor(0.16f, 0.55f, 0.70f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Scales CSS pixels to buffer pixels and flips y. On a 360 x 640 canvas with a 900 x 1600 buffer,
// (90, 160) from the top-left becomes (225, 1200) from the bottom-left.
void WebCanvas::ToPixels(double cssX, double cssY, float& x, float& y) const {
    x = static_cast<float>(cssX / cssWidth_ * width_);
    y = static_cast<float>((cssHeight_ - cssY) / cssHeight_ * height_);
}

EM_BOOL WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* c = static_cast<WebCanvas*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change.
        if (!t.isChanged) continue;
        float x, y;
        c->ToPixels(t.targetX, t.targetY, x, y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && c->touchId_ < 0) {
            c->touchId_ = t.identifier;
            c->engine_->Pointer().Press({x, y});
        } else if (t.identifier == c->touchId_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                c->engine_->Pointer().Move({x, y});
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                // The lifting position goes in first, so the release happens where the finger
                // left.
                c->engine_->Pointer().Move({x, y});
                c->engine_->Pointer().Release();
                c->touchId_ = -1;
            }
        }
    }
    return EM_TRUE; // no scrolling, zooming or synthesized mouse events
}

EM_BOOL WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* c = static_cast<WebCanvas*>(self);
    // While a touch is the pointer the mouse is ignored, so the two never mix in one drag.
    if (c->touchId_ >= 0) return EM_FALSE;
    float x, y;
    c->ToPixels(e->targetX, e->targetY, x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        c->mouseDown_ = true;
        c->engine_->Pointer().Press({x, y});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && c->mouseDown_) {
        c->engine_->Pointer().Move({x, y});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && c->mouseDown_ && e->button == 0) {
        c->mouseDown_ = false;
        c->engine_->Pointer().Release();
    } else {
        // False leaves the browser's default action alone for events the game did not use.
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL WebCanvas::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    // A hidden page advances nothing; the time it was away does not count as game time.
    static_cast<WebCanvas*>(self)->engine_->SetPaused(e->hidden);
    return EM_FALSE;
}
} // namespace isle::app
