#include <gtest/gtest.h>

#include "app/bot_gather.h"
#include "content/scenes.h"
#include "game/core/game_controller.h"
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
    ResourceObject* SourceAt(std::optional<Vec3> p) {
        if (!p) return nullptr;
        for (ResourceObject* s : engine.GetScene().FindAll<ResourceObject>())
            if (s->GetTransform().Position() == *p) return s;
        return nullptr;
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
        for (ResourceObject* s : island.engine.GetScene().FindAll<ResourceObject>())
            if (s->_resourceType == c.expected)
                EXPECT_LE(glm::distance(chosen->GetTransform().Position(), from),
                          glm::distance(s->GetTransform().Position(), from) + 1e-4f);
    }
    // Told what it needs, it gathers only that.
    GatherGoals stones([](Engine&) { return std::array<int, 4>{0, 0, 3, 0}; });
    EXPECT_EQ(island.SourceAt(stones.NextTarget(island.engine, {}))->_resourceType, ResourceType::Stone);
    GatherGoals nothing([](Engine&) { return std::array<int, 4>{0, 0, 0, 0}; });
    EXPECT_FALSE(nothing.NextTarget(island.engine, {}));
}

TEST(GatherGoals, StaysInASourceUntilItIsUsedUpAndGivesUpOneItCannotReach) {
    Island island;
    GatherGoals goals;
    const std::optional<Vec3> first = goals.NextTarget(island.engine, {0, 0, 5});
    ResourceObject* source = island.SourceAt(first);
    ASSERT_NE(source, nullptr);
    // Standing in it: nothing to walk to while it lasts.
    EXPECT_FALSE(goals.NextTarget(island.engine, *first + Vec3(0.5f, 0, 0)));
    EXPECT_FALSE(goals.NextTarget(island.engine, *first));
    while (island.engine.Clock() < 1.2)
        island.engine.Frame(kFrame);
    source->GetHit(*first, 100);
    ASSERT_FALSE(source->IsAlive());
    const std::optional<Vec3> second = goals.NextTarget(island.engine, *first);
    ASSERT_TRUE(second);
    EXPECT_NE(island.SourceAt(second), source);

    // Walks that keep ending away from it: after three it tries another source.
    const Vec3 far{100, 0, 100};
    EXPECT_EQ(goals.NextTarget(island.engine, far), second);
    EXPECT_EQ(goals.NextTarget(island.engine, far), second);
    const std::optional<Vec3> third = goals.NextTarget(island.engine, far);
    ASSERT_TRUE(third);
    EXPECT_NE(third, second);
}
} // namespace
} // namespace isle::app
