#pragma once
#include <memory>
#include <string>

namespace isle::host {
// An OpenGL ES 3 context with no window (EGL, surfaceless under Mesa), for screenshots of
// headless runs. Natively only; the browser always has its canvas.
class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    // Makes a context current; false with a reason when none can be had.
    bool Create(std::string& error);

private:
    struct State;
    std::unique_ptr<State> state_;
};
} // namespace isle::host
