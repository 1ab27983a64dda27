#pragma once

namespace isle {
class Engine;
}

namespace isle::content {
inline constexpr const char* kGameScene = "Game";
// Makes the game's scenes loadable by name.
void RegisterScenes(Engine& engine);
} // namespace isle::content
