#include "platform/input/pointer.h"

namespace isle {
void PointerInput::Sample() {
    state_.pressedThisFrame = false;
    state_.releasedThisFrame = false;
    state_.movedThisFrame = false;
    for (const Event& e : events_) {
        switch (e.kind) {
        case Kind::Press:
            state_.pressed = true;
            state_.pressedThisFrame = true;
            state_.position = e.position;
            break;
        case Kind::Move:
            state_.movedThisFrame = state_.movedThisFrame || e.position != state_.position;
            state_.position = e.position;
            break;
        case Kind::Release:
            // A press and release within one frame still count as both, so quick taps land.
            if (state_.pressed) state_.releasedThisFrame = true;
            state_.pressed = false;
            break;
        }
    }
    events_.clear();
}
} // namespace isle
