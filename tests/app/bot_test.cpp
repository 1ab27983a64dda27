#include <gtest/gtest.h>

#include "app/bot.h"
#include "content/scenes.h"
#include "game/player/game_ui.h"
#include "game/player/player.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Always the same point, to see exactly how the bot drives the pointer.
struct FixedGoal : BotGoals {
    Vec3 point;
    explicit FixedGoal(Vec3 p) : point(p) {}
    std::optional<Vec3> NextTarget(Engine&, Vec3) override { return point; }
};

struct Island {
    Engine engine{5};
    Island() {
        content::RegisterScenes(engine, {.resetData = true});
        engine.LoadScene(content::kGameScene);
    }
    void Step(Bot& bot, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            bot.Feed(engine);
            engine.Frame(kFrame);
        }
    }
};

TEST(Bot, PressesTheMiddleDragsTowardsTheTargetAndLetsGoWhenStuck) {
    Island island;
    Player* player = Player::Instance;
    ASSERT_TRUE(player);
    Bot bot(std::make_unique<FixedGoal>(player->GetTransform().Position() + Vec3{0, 0, -5}));
    while (island.engine.Clock() < 0.5)
        island.Step(bot);
    island.Step(bot, 2);
    const PointerState& pointer = island.engine.PointerNow();
    ASSERT_TRUE(pointer.pressed);
    // Straight down the screen for a target behind the character (world -z).
    EXPECT_NEAR(pointer.position.x, 360, 1e-3f);
    EXPECT_NEAR(pointer.position.y, 640 - 150, 1e-3f);
    EXPECT_TRUE(GameUI::Instance->IsMovingPlayer());

    // Held in place, the character makes no progress: the bot lets go and tries again.
    for (int i = 0; i < 120 && bot.TargetsGivenUp() == 0; ++i) {
        player->GetTransform().SetPosition(player->StartPosition());
        island.Step(bot);
    }
    EXPECT_EQ(bot.TargetsGivenUp(), 1);
    EXPECT_FALSE(island.engine.PointerNow().pressed);
}

TEST(Bot, WandersFromPointToPointOnTheIsland) {
    Island island;
    const Vec3 start = Player::Instance->GetTransform().Position();
    Bot bot(MakeWanderingBotGoals(island.engine, 9));
    island.Step(bot, 60 * 20);
    EXPECT_GE(bot.TargetsReached(), 2) << "given up: " << bot.TargetsGivenUp();
    EXPECT_NE(Player::Instance->GetTransform().Position(), start);
}
} // namespace
} // namespace isle::app
