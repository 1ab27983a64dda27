#include "platform/animation/animation_system.h"

#include "platform/core/engine.h"

namespace isle {
void AnimationSystem::Late(Engine& engine) {
    // By index: a state callback may spawn a copy with an animator of its own.
    const ComponentList<Animator> animators = engine.GetScene().All<Animator>();
    for (size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i];
        if (a->enabled && a->Object().ActiveInHierarchy()) a->Tick(engine.DeltaTime());
    }
}
} // namespace isle
