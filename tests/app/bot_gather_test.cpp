#include <gtest/gtest.h>

#include "app/bot_gather.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/player/player.h"
#include "game/resources/resource_object.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Island {
    Engine engine{3};
    Island() {
        content::RegisterScenes(engine, {.resetData = true});
        engine.LoadScene(content::kGameScene);
        engine.Frame(kFrame);
    }
    // The source a walk goes to: the target is its middle or a point beside it.
    ResourceObject* SourceAt(std::optional<Vec3> p) {
        if (!p) return nullptr;
        for (ResourceObject* s : engine.GetScene().FindAll<ResourceObject>())
            if (glm::distance(s->GetTransform().Position(), *p) < 1.0f + 1e-4f) return s;
        return nullptr;
    }
    void RunUntil(double clock) {
        while (engine.Clock() < clock)
            engine.Frame(kFrame);
    }
};

TEST(GatherGoals, GoesForTheNearestSourceOfWhatItHoldsFewestOf) {
    Island island;
    auto& counts = GameController::Instance->Data.ResourceCountList;
    struct Case {
        std::array<int, 4> held;
        ResourceType expected;
    };
    for (Case c : {Case{{0, 0, 0, 0}, ResourceType::Wood}, Case{{5, 0, 0, 0}, ResourceType::Apple},
                   Case{{5, 4, 1, 2}, ResourceType::Stone}, Case{{5, 4, 3, 2}, ResourceType::Ore}}) {
        std::copy(c.held.begin(), c.held.end(), counts.begin());
        GatherGoals goals;
        const Vec3 from{0, 0, 5};
        ResourceObject* chosen = island.SourceAt(goals.NextTarget(island.engine, from));
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->_resourceType, c.expected);
        for (ResourceObject* s : island.engine.GetScene().FindAll<ResourceObject>()) {
            if (s->_resourceType != c.expected) continue;
            EXPECT_LE(glm::distance(chosen->GetTransform().Position(), from),
                      glm::distance(s->GetTransform().Position(), from) + 1e-4f);
        }
    }
    // Told what it needs, it gathers only that.
    GatherGoals stones([](Engine&) { return std::array<int, 4>{0, 0, 3, 0}; });
    EXPECT_EQ(island.SourceAt(stones.NextTarget(island.engine, {}))->_resourceType, ResourceType::Stone);
    GatherGoals nothing([](Engine&) { return std::array<int, 4>{0, 0, 0, 0}; });
    EXPECT_FALSE(nothing.NextTarget(island.engine, {}));
}

TEST(GatherGoals, StaysInASourceUntilItIsUsedUpAndGivesUpOneItCannotReach) {
    Island island;
    island.RunUntil(1.2);
    GatherGoals goals;
    const Vec3 from{0, 0, 5};
    const std::optional<Vec3> first = goals.NextTarget(island.engine, from);
    ResourceObject* source = island.SourceAt(first);
    ASSERT_NE(source, nullptr);
    // Beside it, on the side the character comes from.
    const Vec3 at = source->GetTransform().Position();
    EXPECT_NEAR(glm::distance(*first, at), 1.0f, 1e-4f);
    EXPECT_LT(glm::distance(*first, from), glm::distance(at, from));

    // In its trigger with its back to it, as after walking through: a step to its middle
    // turns the character, since the swing lands only in front.
    Transform& body = Player::Instance->GetTransform();
    body.SetPosition(*first);
    body.LookAt(*first + (*first - at));
    Player::Instance->OnTriggerEntered(*source->_healthCollider);
    EXPECT_EQ(goals.NextTarget(island.engine, *first), at);
    // Facing it: nothing to walk to while it lasts.
    body.LookAt(at);
    EXPECT_FALSE(goals.NextTarget(island.engine, *first));
    EXPECT_FALSE(goals.NextTarget(island.engine, *first));
    source->GetHit(at, 100);
    ASSERT_FALSE(source->IsAlive());
    const std::optional<Vec3> second = goals.NextTarget(island.engine, *first);
    ResourceObject* next = island.SourceAt(second);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, source);

    // Walks that keep ending outside it: twice more to its middle, then another source.
    const Vec3 far{100, 0, 100};
    EXPECT_EQ(goals.NextTarget(island.engine, far), next->GetTransform().Position());
    EXPECT_EQ(goals.NextTarget(island.engine, far), next->GetTransform().Position());
    ResourceObject* third = island.SourceAt(goals.NextTarget(island.engine, far));
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, next);
}
TEST(GatherGoals, LeavesASourceHalfGatheredOnceItsKindIsNoLongerWanted) {
    Island island;
    island.RunUntil(1.2);
    std::array<int, 4> wanted{3, 0, 0, 0};
    GatherGoals goals([&](Engine&) { return wanted; });
    const Vec3 from{0, 0, 5};
    const std::optional<Vec3> first = goals.NextTarget(island.engine, from);
    ResourceObject* tree = island.SourceAt(first);
    ASSERT_NE(tree, nullptr);
    Transform& body = Player::Instance->GetTransform();
    body.SetPosition(*first);
    body.LookAt(tree->GetTransform().Position());
    Player::Instance->OnTriggerEntered(*tree->_healthCollider);
    EXPECT_FALSE(goals.NextTarget(island.engine, *first));

    // The project took its wood from elsewhere and now asks for stone.
    wanted = {0, 0, 2, 0};
    ResourceObject* next = island.SourceAt(goals.NextTarget(island.engine, *first));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_resourceType, ResourceType::Stone);
}
} // namespace
} // namespace isle::app
