#pragma once
#include "platform/core/math.h"

namespace isle {
class SceneObject;

// Makes the object keep out both the character (a solid box collider) and the agents
// (a navigation obstacle of the same box). Both switch with the object's active flag, as
// a closed island cell's blocker or a building does.
void AddBlocker(SceneObject& object, Vec3 center, Vec3 size);
} // namespace isle
