#pragma once
#include <optional>

#include "game/core/game_controller.h"
#include "platform/core/engine.h"

namespace isle::app {
// --call-wave: once the game clock reaches `at`, the next wave's countdown starts as if its
// call button had been pressed, army or not. Outside a war only; once.
inline void CallWaveWhenDue(Engine& engine, std::optional<double>& at) {
    GameController* game = GameController::Instance;
    if (!at || engine.Clock() < *at || !game || !game->Enemies || game->IsWarActive) return;
    game->Enemies->StartCountTimer();
    at.reset();
}
} // namespace isle::app
