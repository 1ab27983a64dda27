#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/bot.h"

namespace isle::app {
// What `--bot` plays: "build" (the whole game: gather, open cells, build), "gather" (only
// gathering) or "wander" (random walks). Anything else builds.
std::unique_ptr<BotGoals> MakeBotGoals(Engine& engine, const std::string& name, uint64_t seed);
} // namespace isle::app
