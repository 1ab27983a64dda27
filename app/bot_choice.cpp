#include "app/bot_choice.h"

#include "app/bot_build.h"
#include "app/bot_deploy.h"
#include "app/bot_gather.h"
#include "app/bot_tutorial.h"
#include "app/bot_war.h"
#include "game/island/building_proccess.h"

namespace isle::app {
std::unique_ptr<BotGoals> MakeBotGoals(Engine& engine, const std::string& name, uint64_t seed,
                                       BotStyle style) {
    if (name == "gather") return MakeGatheringBotGoals(engine);
    if (name == "wander") return MakeWanderingBotGoals(engine, seed);
    const BuildGoals::Gatherer gatherer = [](BuildGoals::RawNeeds needs) {
        return std::make_unique<GatherGoals>(std::move(needs));
    };
    if (name == "build") return MakeBuildingBotGoals(engine, gatherer);
    // The whole game: the war cycle first; otherwise running the buildings when the island
    // needs their goods or troops, following the guide while one is on show, and building.
    auto manner = std::make_shared<BotManner>(style);
    // A careless player builds a tower or wall only when the guide stands waiting for it.
    BuildGoals::PassOver passOver = [manner](const BuildingProccess& site) {
        const OpenableBuilding* defense = site._openedTower ? site._openedTower : site._openedWall;
        return manner->Careless() && defense && defense != GuideWaitsToSeeBuilt();
    };
    return std::make_unique<WarGoals>(
        std::make_unique<DeployGoals>(
            std::make_unique<TutorialGoals>(MakeBuildingBotGoals(engine, gatherer, std::move(passOver))),
            gatherer, manner),
        gatherer, manner);
}
} // namespace isle::app
