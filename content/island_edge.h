#pragma once
#include <span>

#include "content/island_plan.h"

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The shore: a solid wall along every outer side of the island's cells, just past the grass,
// so nobody walks into the sea. Closed cells keep walkers off with their own blockers; once
// open they reach out to these walls.
SceneObject* BuildIslandEdge(Scene& scene, std::span<const GridPlace> cells);
} // namespace isle::content
