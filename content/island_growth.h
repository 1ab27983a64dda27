#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// Makes the island grow: every cell of the island plan gets its ground cell with a
// delivery zone and requirement panels, the ground controller lists them in plan order,
// and the construction sites stand where the plan puts them. Cells the island under
// `island` lacks are added bare ("Cell c,r" with "IslandCell", "ResourceContainer" and
// "IslandMeshBlocker").
void GrowIsland(Scene& scene, SceneObject& island);
} // namespace isle::content
