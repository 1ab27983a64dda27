#pragma once
#include "content/game_config.h"

namespace isle {
class Engine;
}

namespace isle::content {
inline constexpr const char* kGameScene = "Game";
// Makes the game's scenes loadable by name.
void RegisterScenes(Engine& engine, const GameConfig& config = {});
} // namespace isle::content
