/*
 * Schedules named methods on components and steps the engine in 1/60 s frames to see when they
 * run. The calls write to a journal shared by the fixture's components, so one list shows both the
 * order and the number of runs. Due times count in scaled game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Caller : public ComponentOf<Caller> {
public:
    std::vector<std::string>* journal = nullptr;
    std::string id;
    void First() { journal->push_back(id + ".First"); }
    void Second() { journal->push_back(id + ".Second"); }
    // Schedules itself anew on each run, so one call stays pending until the object is destroyed.
    void Again() {
        journal->push_back(id + ".Again");
        INVOKE(Again, 0.5);
    }
};

struct Fixture {
    Engine engine;
    std::vector<std::string> journal;
    Caller* Make(const char* id) {
        auto* c = engine.GetScene().CreateObject(id)->AddComponent<Caller>();
        c->journal = &journal;
        c->id = id;
        return c;
    }
    // Rounds to whole frames: 0.49 s gives 29 and 0.02 s gives 1, which together reach exactly the
    // 0.5 s mark.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
};

TEST(Invocation, RunsOnceWhenDueInDueOrderWithTiesInSchedulingOrder) {
    Fixture f;
    Caller* a = f.Make("a");
    Caller* b = f.Make("b");
    INVOKE_ON(b, Second, 1.0);
    INVOKE_ON(a, First, 1.0);
    INVOKE_ON(a, Second, 0.5);
    auto pending = f.engine.Invocations().List();
    ASSERT_EQ(pending.size(), 3u);
    // Scheduled last but due first, so the list is ordered by due time.
    EXPECT_EQ(pending[0].method, "Second");
    EXPECT_EQ(pending[0].object, "a");
    EXPECT_DOUBLE_EQ(pending[0].due, 0.5);

    f.Run(0.49f);
    EXPECT_TRUE(f.journal.empty());
    f.Run(0.02f);
    EXPECT_EQ(f.journal, std::vector<std::string>{"a.Second"});
    f.Run(0.5f);
    // Both are due at 1.0; b goes first because it was scheduled first, although a is the older
    // object.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"a.Second", "b.Second", "a.First"}));
    f.Run(2);
    EXPECT_EQ(f.journal.size(), 3u);
    EXPECT_EQ(f.engine.Invocations().Count(), 0u);
}

TEST(Invocation, FollowsTheTimeScaleAndSurvivesDeactivation) {
    Fixture f;
    Caller* a = f.Make("a");
    INVOKE_ON(a, First, 1.0);
    a->Object().SetActive(false);
    f.engine.SetTimeScale(0.5f);
    // 114 frames at half speed make 0.95 s, just short of the due time; the next 12 reach 1.05.
    f.Run(1.9f);
    EXPECT_TRUE(f.journal.empty());
    f.Run(0.2f);
    EXPECT_EQ(f.journal, std::vector<std::string>{"a.First"});
}

TEST(Invocation, DestroyedObjectDropsItsInvocations) {
    Fixture f;
    Caller* a = f.Make("a");
    INVOKE_ON(a, Again, 0.5);
    f.Run(0.6f);
    EXPECT_EQ(f.journal.size(), 1u);
    f.engine.GetScene().Destroy(&a->Object());
    f.Run(2);
    EXPECT_EQ(f.journal.size(), 1u);
    EXPECT_EQ(f.engine.Invocations().Count(), 0u);
}

TEST(Invocation, SelfReschedulingChainKeepsItsPeriod) {
    Fixture f;
    Caller* a = f.Make("a");
    INVOKE_ON(a, Again, 0.5);
    f.Run(2.01f);
    // Runs at 0.5, 1.0, 1.5 and 2.0, leaving the fifth pending for 2.5.
    EXPECT_EQ(f.journal.size(), 4u);
    ASSERT_EQ(f.engine.Invocations().List().size(), 1u);
    EXPECT_NEAR(f.engine.Invocations().List()[0].due, 2.5, 1e-6);
}
} // namespace
} // namespace isle
