/*
 * Registers a builder for each of the two scenes under its name.
 */
#include "content/scenes.h"

#include "content/game_scene.h"
#include "game/core/global_game_manager.h"
#include "platform/core/engine.h"

namespace isle::content {
void RegisterScenes(Engine& engine, const GameConfig& config) {
    engine.RegisterScene(kStartScene, [](Scene& scene) {
        scene.CreateObject("GlobalGameManager")->AddComponent<GlobalGameManager>()->_sceneNames = {
            kGameScene};
    });
    // The config is copied into the builder, as the default argument is a temporary that does not
    // outlive the call.
    engine.RegisterScene(kGameScene, [config](Scene& scene) { BuildGameScene(scene, config); });
}
} // namespace isle::content
