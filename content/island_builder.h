#pragma once
#include <span>

#include "content/island_layout.h"

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// Builds the island from its layout under one "Island" object. Each cell is an object
// named "Cell c,r" with:
//   "IslandCell"         the ground piece (grass, cliff, beach); shown while the cell is open
//   "ResourceContainer"  what stands on the cell; shown while the cell is open
//   "IslandMeshBlocker"  the sandbank and posts of a closed cell, which keep walkers off
SceneObject* BuildIsland(Scene& scene, std::span<const CellLayout> layout);
} // namespace isle::content
