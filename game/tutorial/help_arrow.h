#pragma once
#include "platform/core/component.h"
#include "platform/core/component_instance.h"

namespace isle {
class SceneObject;

// Tells the screen-edge pointer whether a guide arrow is on show; the pointer then looks
// for it through the guide's current arrow position.
class HelpArrow : public ComponentOf<HelpArrow>, public InstanceOf<HelpArrow> {
public:
    HelpArrow() = default;
    HelpArrow(const HelpArrow&) = default;

    bool IsActiveArrow = false;

    void OnCreated() override { TakeInstance(this); }
    // The arrow itself is not needed: the guide knows which one is current.
    void CheckArrow(SceneObject* arrow);
    void HideArrow() { IsActiveArrow = false; }
};
} // namespace isle
