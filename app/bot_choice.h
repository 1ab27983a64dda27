#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/bot_style.h"

namespace isle::app {
// What `--bot` plays: "war" (the whole game: gather, open cells, build, train, call and
// fight the waves), "build" (the island only: gather, open cells, build), "gather" (only
// gathering) or "wander" (random walks). Anything else plays the whole game, in `style`.
std::unique_ptr<BotGoals> MakeBotGoals(Engine& engine, const std::string& name, uint64_t seed,
                                       BotStyle style = BotStyle::Full);
} // namespace isle::app
