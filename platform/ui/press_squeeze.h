#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Squeezes its object's screen button while the thumb holds it down, so a press is seen
// before the release clicks it.
class PressSqueeze : public ComponentOf<PressSqueeze> {
public:
    float pressedScale = 0.9f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Vec3 rest_{1, 1, 1};
    bool held_ = false;
};
} // namespace isle
