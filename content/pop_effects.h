#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// Puffs of sand along a cell's edges as its island piece rises into place.
void AddRiseDust(Scene& scene, SceneObject& cellRoot, SceneObject& piece);
} // namespace isle::content
