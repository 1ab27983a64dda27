#pragma once
// An engine header that no engine file includes: it must still be refused, as the engine
// cannot see the game.
#include "game/core/game_controller.h"
