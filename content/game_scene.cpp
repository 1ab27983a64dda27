#include "content/game_scene.h"

#include "platform/core/scene.h"

namespace isle::content {
void BuildGameScene(Scene& scene) {
    // The island grows here as the game's parts land.
    scene.CreateObject("Island");
}
} // namespace isle::content
