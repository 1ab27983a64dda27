#pragma once

namespace isle {
class ArmyController;
class GameController;
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The war cycle of the island: the wave call zone on its lane with its button and signs,
// the countdown panel above it, the enemy controller with the raiders' template, each
// wave's raft (the enemy cells of the island plan) and chest, the win and lose panels,
// and the game controller's links to all of them and to the army. Needs the island grown
// (the ground controller and its cells), the player rig and the army.
void BuildWaves(Scene& scene, GameController& controller, ArmyController& army, const SceneObject* arrow);
} // namespace isle::content
