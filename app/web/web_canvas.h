#pragma once
#include <emscripten/html5.h>

namespace isle {
class Engine;
}

namespace isle::app {
// The page's canvas until the windowed host draws the game: sized to the page in device
// pixels, cleared to the sea colour each frame, and the source of the one pointer (the
// first touch, or the mouse). Pointer positions are pixels from the bottom-left, y up.
class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    void Attach(Engine& engine);
    // Follows the page's size before the frame; draws after it.
    void BeforeFrame(Engine& engine);
    void AfterFrame(Engine& engine);

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    void ToPixels(double cssX, double cssY, float& x, float& y) const;

    Engine* engine_ = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
    double cssWidth_ = 1, cssHeight_ = 1;
    int width_ = 1, height_ = 1;
    long touchId_ = -1; // the touch that is the pointer; others are ignored
    bool mouseDown_ = false;
};
} // namespace isle::app
