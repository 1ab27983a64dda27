/*
 * Compares the engine clock with the time of the last accepted tap, which a refusal leaves alone,
 * so repeated requests cannot prolong the wait.
 */
#include "game/player/haptic_manager.h"

#include "platform/core/engine.h"

namespace isle {
bool HapticManager::TryToCallHaptic() {
    const auto now = static_cast<float>(GetEngine().Clock());
    if (now - _lastHapticTime > 0.5f) {
        _lastHapticTime = now;
        return true;
    }
    return false;
}

void HapticManager::CallHaptic() {
    if (TryToCallHaptic()) GetEngine().GetHaptics().LightTap();
}
} // namespace isle
