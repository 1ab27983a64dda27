#pragma once
#include "platform/core/component.h"
#include "platform/core/component_instance.h"

namespace isle {
// Lets a light haptic tap through at most once every 0.5 s of game clock; a refused
// request is dropped, not queued.
class HapticManager : public ComponentOf<HapticManager>, public InstanceOf<HapticManager> {
public:
    void OnCreated() override { TakeInstance(this); }
    void OnFirstFrame() override { _lastHapticTime = 0; }
    bool TryToCallHaptic();
    // What every caller does: asks the gate and plays the platform's light tap when it
    // lets one through.
    void CallHaptic();

private:
    float _lastHapticTime = 0;
};
} // namespace isle
