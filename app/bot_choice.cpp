#include "app/bot_choice.h"

#include "app/bot_build.h"
#include "app/bot_deploy.h"
#include "app/bot_gather.h"
#include "app/bot_tutorial.h"
#include "app/bot_war.h"

namespace isle::app {
std::unique_ptr<BotGoals> MakeBotGoals(Engine& engine, const std::string& name, uint64_t seed) {
    if (name == "gather") return MakeGatheringBotGoals(engine);
    if (name == "wander") return MakeWanderingBotGoals(engine, seed);
    const BuildGoals::Gatherer gatherer = [](BuildGoals::RawNeeds needs) {
        return std::make_unique<GatherGoals>(std::move(needs));
    };
    if (name == "build") return MakeBuildingBotGoals(engine, gatherer);
    // The whole game: the war cycle first; otherwise running the buildings when the island
    // needs their goods or troops, following the guide while one is on show, and building.
    return std::make_unique<WarGoals>(
        std::make_unique<DeployGoals>(std::make_unique<TutorialGoals>(MakeBuildingBotGoals(engine, gatherer)),
                                      gatherer),
        gatherer);
}
} // namespace isle::app
