#include "platform/animation/animation_system.h"

#include "platform/core/engine.h"

namespace isle {
void AnimationSystem::Late(Engine& engine) {
    for (Animator* a : engine.GetScene().FindAll<Animator>())
        if (a->enabled) a->Tick(engine.DeltaTime());
}
} // namespace isle
