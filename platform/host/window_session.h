#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/host/gl_backend.h"
#include "platform/host/host.h"

namespace isle::host {
using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What the window's event handlers and its frame loop share, natively and in the browser.
struct WindowSession {
    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    std::unique_ptr<GLBackend> backend;
    WindowOptions options;
    double lastTime = 0;
    bool focused = true;
    bool hidden = false;
    bool mouseDown = false;
    uint64_t frames = 0;
    double firstFrameMs = -1;
    double busyMs = 0;

    // Pauses the engine while the window is out of sight or out of focus, saving first.
    void UpdatePause();
};

void ResizeScreen(WindowSession& s, int width, int height);

// One turn of the loop: advance the engine, which draws in its late turn, and count.
// True when the turn drew a frame.
bool Tick(WindowSession& s, double now);
} // namespace isle::host
