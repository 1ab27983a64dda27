#pragma once
#include <functional>

namespace isle {
// The light haptic tap. Hosts set the backend (the browser's vibrate); without one a tap
// is only counted.
class Haptics {
public:
    void LightTap() {
        ++taps_;
        if (backend_) backend_();
    }
    unsigned Taps() const { return taps_; }
    void SetBackend(std::function<void()> b) { backend_ = std::move(b); }

private:
    std::function<void()> backend_;
    unsigned taps_ = 0;
};
} // namespace isle
