#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// Puffs of sand along a cell's edges as its island piece rises into place.
void AddRiseDust(Scene& scene, SceneObject& cellRoot, SceneObject& piece);
// A burst of sparks and dust at a building's foot as its model pops in.
void AddPopBurst(Scene& scene, SceneObject& root, SceneObject& model);
} // namespace isle::content
