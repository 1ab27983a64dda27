/*
 * Compares the world y scale with last frame's and plays the effects on each upward crossing of
 * fromScale.
 */
#include "game/motion/pop_fx.h"

#include "platform/render/particle_effect.h"

namespace isle {
void PopFx::OnFrame() {
    const float scale = GetTransform().LossyScale().y;
    if (_lastScale < fromScale && scale >= fromScale)
        for (ParticleEffect* effect : effects)
            if (effect) effect->Play();
    _lastScale = scale;
}
} // namespace isle
