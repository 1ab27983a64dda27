#pragma once
// The page's canvas for the window host's web side (browser_canvas.js).
extern "C" {
double isle_canvas_css_width();
double isle_canvas_css_height();
int isle_canvas_buffer_width();
int isle_canvas_buffer_height();
void isle_canvas_set_buffer_size(int width, int height);
int isle_canvas_open_webgl2();
void isle_canvas_listen(int (*handler)(void* data, int kind, double id, double x, double y), void* data);
}

namespace isle::host {
// What the canvas tells its handler; the numbers are browser_canvas.js's.
enum class CanvasEvent {
    TouchStart = 0,
    TouchMove = 1,
    TouchEnd = 2,
    TouchCancel = 3,
    MouseDown = 4, // id: the button, 0 the main one
    MouseMove = 5,
    MouseUp = 6,
    Visibility = 7, // id: 1 hidden, 0 shown
    Blur = 8,
    Focus = 9,
};

// The canvas's size on the page, in CSS pixels.
struct CssSize {
    double width = 0, height = 0;
};
inline CssSize CanvasCssSize() {
    return {isle_canvas_css_width(), isle_canvas_css_height()};
}
} // namespace isle::host
