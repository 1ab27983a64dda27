#pragma once
#include <functional>

namespace isle {
// The light haptic tap. Hosts set the backend (the browser's vibrate); without one a tap
// is only counted. Switched off (the player's vibration setting), taps are still counted but
// never reach the backend.
class Haptics {
public:
    void LightTap() {
        ++taps_;
        if (backend_ && enabled_) backend_();
    }
    unsigned Taps() const { return taps_; }
    void SetBackend(std::function<void()> b) { backend_ = std::move(b); }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

private:
    std::function<void()> backend_;
    unsigned taps_ = 0;
    bool enabled_ = true;
};
} // namespace isle
