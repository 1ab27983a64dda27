#include "content/scenes.h"

#include "content/game_scene.h"
#include "platform/core/engine.h"

namespace isle::content {
void RegisterScenes(Engine& engine, const GameConfig& config) {
    engine.RegisterScene(kGameScene, [config](Scene& scene) { BuildGameScene(scene, config); });
}
} // namespace isle::content
