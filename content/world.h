#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The sun, the sky and sea, and the game camera looking down at the island at an angle,
// as on a phone held upright. Returns the camera's object ("Main Camera").
SceneObject* BuildWorld(Scene& scene);
} // namespace isle::content
