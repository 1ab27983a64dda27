#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Transform;

// Keeps a guide arrow standing over what its step asks for: a zone can move when it is
// offered from another side, a building's zone appears only once it is built. Only the
// arrow on show is active, so only it follows.
class GuideArrow : public ComponentOf<GuideArrow> {
public:
    // Set in the scene; while none, the arrow stays where the scene put it.
    Transform* target = nullptr;
    // How high over the target the arrow's tip hovers.
    float height = 2.5f;

    void OnCreated() override { Follow(); }
    void OnFrame() override { Follow(); }

private:
    void Follow();
};
} // namespace isle
