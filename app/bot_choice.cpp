#include "app/bot_choice.h"

#include "app/bot_build.h"
#include "app/bot_gather.h"

namespace isle::app {
std::unique_ptr<BotGoals> MakeBotGoals(Engine& engine, const std::string& name, uint64_t seed) {
    if (name == "gather") return MakeGatheringBotGoals(engine);
    if (name == "wander") return MakeWanderingBotGoals(engine, seed);
    return MakeBuildingBotGoals(
        engine, [](BuildGoals::RawNeeds needs) { return std::make_unique<GatherGoals>(std::move(needs)); });
}
} // namespace isle::app
