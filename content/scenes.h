#pragma once
#include "content/game_config.h"

namespace isle {
class Engine;
}

namespace isle::content {
// The game starts in the start scene, whose manager moves on to the game scene.
inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kGameScene = "Game";
// Makes the game's scenes loadable by name.
void RegisterScenes(Engine& engine, const GameConfig& config = {});
} // namespace isle::content
