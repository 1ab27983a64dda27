#pragma once
#include <vector>

#include "platform/core/math.h"

namespace isle {
// The one pointer (mouse or first touch) as the game sees it during a frame. Positions are
// pixels from the bottom-left corner of the screen, y up.
struct PointerState {
    Vec2 position{0, 0};
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool movedThisFrame = false;
    // The press began on a screen button: from its press frame to its release frame the
    // UI owns it, so world taps and the joystick must ignore it.
    bool takenByUI = false;
};

// Hosts (window, browser, input file, bot) push raw events between frames; the engine
// samples them once at the start of each frame.
class PointerInput {
public:
    void Press(Vec2 position) { events_.push_back({Kind::Press, position}); }
    void Move(Vec2 position) { events_.push_back({Kind::Move, position}); }
    void Release() { events_.push_back({Kind::Release, {}}); }
    void Sample();
    const PointerState& State() const { return state_; }
    void SetTakenByUI(bool taken) { state_.takenByUI = taken; }

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        Vec2 position;
    };
    std::vector<Event> events_;
    PointerState state_;
};
} // namespace isle
