#include "content/game_scene.h"

#include "content/settings_buttons.h"
#include "platform/core/scene.h"

namespace isle::content {
void BuildGameScene(Scene& scene) {
    // The island grows here as the game's parts land.
    scene.CreateObject("Island");
    BuildSettingsButtons(scene);
}
} // namespace isle::content
