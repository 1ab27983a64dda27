#pragma once
#include "platform/core/engine_system.h"
#include "platform/core/handle.h"

namespace isle {
class UIButton;

// Turns taps on screen buttons into their onClick. A press on an interactable button
// makes it the pressed button; releasing over the same button clicks it. While such a
// press lasts (from its press frame to its release frame) the pointer is marked as taken
// by the UI, so world taps and the joystick leave it alone. Runs right after the pointer
// is sampled, before any component sees the frame.
class UISystem : public EngineSystem {
public:
    void AfterInput(Engine& engine) override;
    // The button held down now, or null.
    UIButton* PressedButton(Engine& engine) const;

private:
    ObjectHandle pressedObject_{};
    UIButton* pressed_ = nullptr;
};
} // namespace isle
