#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The sound and vibration switches in the top-right corner of the screen.
SceneObject* BuildSettingsButtons(Scene& scene);
} // namespace isle::content
