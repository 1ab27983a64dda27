#pragma once
#include "platform/core/component.h"

namespace isle {
class SceneObject;

// Tells the screen-edge pointer whether a guide arrow is on show; the pointer then looks
// for it through the guide's current arrow position.
class HelpArrow : public ComponentOf<HelpArrow> {
public:
    static HelpArrow* Instance;
    HelpArrow() = default;
    HelpArrow(const HelpArrow&) = default;
    ~HelpArrow() override;

    bool IsActiveArrow = false;

    void OnCreated() override { Instance = this; }
    // The arrow itself is not needed: the guide knows which one is current.
    void CheckArrow(SceneObject* arrow);
    void HideArrow() { IsActiveArrow = false; }
};
} // namespace isle
