#include "content/game_scene.h"

#include "content/resource_sources.h"
#include "game/core/game_controller.h"
#include "platform/core/scene.h"

namespace isle::content {
void BuildGameScene(Scene& scene, const GameConfig& config) {
    // The object's name is the player record's identifier in the save store.
    auto* controller = scene.CreateObject("GameController")->AddComponent<GameController>();
    controller->ResetData = config.resetData;
    controller->TestMode = config.testMode;

    // The island grows here as the game's parts land.
    scene.CreateObject("Island");
    BuildResourceSources(scene);
    BuildResourceDisplay(scene);
}
} // namespace isle::content
