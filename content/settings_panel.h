#pragma once
#include <functional>

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The settings panel behind the cog in the top-right corner: the game's version and Start
// over, which asks first and then calls `startOver`. Hidden until the cog is tapped.
SceneObject* BuildSettingsPanel(Scene& scene, std::function<void()> startOver);
} // namespace isle::content
