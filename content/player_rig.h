#pragma once

namespace isle {
class Scene;
class GameController;
} // namespace isle

namespace isle::content {
// The character, the joystick and curtain canvas, the camera rig and the feedback
// managers of the island scene.
void BuildPlayerRig(Scene& scene, GameController& controller);
} // namespace isle::content
