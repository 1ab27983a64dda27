/*
 * Puts the arrow `height` above its target in world space, leaving x and z equal.
 */
#include "game/tutorial/guide_arrow.h"

#include "platform/core/scene_object.h"

namespace isle {
void GuideArrow::Follow() {
    if (!target) return;
    const Vec3 p = target->Position();
    GetTransform().SetPosition({p.x, p.y + height, p.z});
}
} // namespace isle
