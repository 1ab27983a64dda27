#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The plate at the top of the screen that tells the player when saving goes wrong.
SceneObject* BuildSaveNotice(Scene& scene);
} // namespace isle::content
