#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The line at the top of the screen that says a saved record could not be read.
SceneObject* BuildSaveNotice(Scene& scene);
} // namespace isle::content
