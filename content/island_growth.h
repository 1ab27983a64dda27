#pragma once

namespace isle {
class ResourceRequirementPanel;
class Scene;
class SceneObject;
class Transform;
} // namespace isle

namespace isle::content {
// Makes the island grow: every cell of the island plan gets its ground cell with a
// delivery zone and requirement panels, the ground controller lists them in plan order,
// and the construction sites stand where the plan puts them. Cells the island under
// `island` lacks are added bare ("Cell c,r" with "IslandCell", "ResourceContainer" and
// "IslandMeshBlocker").
void GrowIsland(Scene& scene, SceneObject& island);

// A requirement sign (icon, delivered amount, "/required") under a holder, and a holder
// for a column of them at the scale the island's signs use.
ResourceRequirementPanel* BuildPanel(Scene& scene, Transform* holder);
SceneObject* PanelHolder(Scene& scene, Transform* parent);
} // namespace isle::content
