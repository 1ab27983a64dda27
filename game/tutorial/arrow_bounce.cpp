#include "game/tutorial/arrow_bounce.h"

#include <cmath>

#include "platform/core/engine.h"

namespace isle {
void ArrowBounce::OnCreated() {
    _rest = GetTransform().LocalPosition();
}

void ArrowBounce::OnFrame() {
    // It follows the clock alone, so a frame no one watches can skip it.
    if (!GetEngine().Watched()) return;
    const double t = GetEngine().Clock();
    const float phase = static_cast<float>(std::fmod(t / period, 1.0));
    // Up and back down in one smooth swing; soft at the top and the bottom.
    const float rise = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
    Transform& look = GetTransform();
    look.SetLocalPosition(_rest + aside + Vec3{0, rise * height, 0});
    look.SetLocalEulerAngles({0, static_cast<float>(std::fmod(t * turnSpeed, 360.0)), 0});
}
} // namespace isle
