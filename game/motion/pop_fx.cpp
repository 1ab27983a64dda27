#include "game/motion/pop_fx.h"

#include "platform/core/transform.h"
#include "platform/render/particle_effect.h"

namespace isle {
void PopFx::OnFrame() {
    const Transform& transform = GetTransform();
    if (_seen.valid && transform.Changes() == _seen.changes) return;
    // Reading the world matrix keeps the count honest: a change above reaches only a
    // transform whose world was read since it last changed.
    transform.LocalToWorld();
    _seen.valid = true;
    _seen.changes = transform.Changes();
    const float scale = transform.LossyScale().y;
    if (_lastScale < fromScale && scale >= fromScale)
        for (ParticleEffect* effect : effects)
            if (effect) effect->Play();
    _lastScale = scale;
}
} // namespace isle
