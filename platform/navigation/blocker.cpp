/*
 * Copies one box into two separate components, so a later change to the box must be made on both
 * to keep them equal.
 */
#include "platform/navigation/blocker.h"

#include "platform/core/scene_object.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"

namespace isle {
void AddBlocker(SceneObject& object, Vec3 center, Vec3 size) {
    auto* c = object.AddComponent<Collider>();
    c->center = center;
    c->size = size;
    auto* o = object.AddComponent<NavObstacle>();
    o->center = center;
    o->size = size;
}
} // namespace isle
