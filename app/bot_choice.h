#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/bot.h"

namespace isle::app {
// What `--bot` plays: "war" (the whole game: gather, open cells, build, train, call and
// fight the waves), "build" (the island only: gather, open cells, build), "gather" (only
// gathering) or "wander" (random walks). Anything else plays the whole game.
std::unique_ptr<BotGoals> MakeBotGoals(Engine& engine, const std::string& name, uint64_t seed);
} // namespace isle::app
