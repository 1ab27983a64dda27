#pragma once

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// The sound and vibration switches and the settings cog in the top-right corner of the screen.
SceneObject* BuildSettingsButtons(Scene& scene);

// The switches' size and their margin from the top-right corner of the safe area, in
// reference units; panels that hang from the top edge start below them.
constexpr float kSettingsButtonSize = 96;
constexpr float kSettingsButtonMargin = 24;
constexpr float kSettingsButtonsBottom = kSettingsButtonMargin + kSettingsButtonSize;
} // namespace isle::content
