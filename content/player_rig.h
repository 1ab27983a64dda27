#pragma once

namespace isle {
class Scene;
class GameController;
class SceneObject;
} // namespace isle

namespace isle::content {
// The character, the joystick and curtain canvas, the camera rig and the feedback
// managers of the island scene. The world's camera goes onto the rig that follows the
// character.
void BuildPlayerRig(Scene& scene, GameController& controller, SceneObject& camera);
} // namespace isle::content
