#pragma once
#include "content/game_config.h"

namespace isle {
class Scene;
}

namespace isle::content {
// The island scene: every object, component and reference a scene editor would hold.
void BuildGameScene(Scene& scene, const GameConfig& config = {});
} // namespace isle::content
