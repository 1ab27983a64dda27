#include "content/scenes.h"

#include "content/game_scene.h"
#include "platform/core/engine.h"

namespace isle::content {
void RegisterScenes(Engine& engine) { engine.RegisterScene(kGameScene, BuildGameScene); }
} // namespace isle::content
