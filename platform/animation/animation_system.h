#pragma once
#include "platform/animation/animator.h"
#include "platform/core/engine_system.h"
#include "platform/core/scene.h"

namespace isle {
// Advances every enabled animation controller of an active object once per frame.
class AnimationSystem : public EngineSystem {
public:
    void Late(Engine& engine) override;
};
} // namespace isle
