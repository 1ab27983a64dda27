#pragma once
#include "game/core/resource_type.h"

namespace isle {
class Scene;
class Transform;
} // namespace isle

namespace isle::content {
// A small copy of a resource (a log, an apple, a stone, ore with nuggets, a coin, a plank, a
// brick, an iron bar) built from parts under `parent`: what flies from a source to the
// character and from the character to a cell or a site.
void BuildResourcePiece(Scene& scene, Transform* parent, ResourceType type);
} // namespace isle::content
