#include <gtest/gtest.h>

#include <string>

#include "content/figure_animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace isle::content {
namespace {
// A soldier's transitions: a death wins, then the strike, the shot, the walk, and idle
// only when nothing else holds. Exactly one is true in every state of the flags.
TEST(FigureCondition, ExactlyOneOfASoldiersTransitionsHolds) {
    Engine engine;
    auto* a = engine.GetScene().CreateObject("Figure")->AddComponent<Animator>();
    // In the soldier's order, so an unused slot read as id 0 would read "Walk".
    for (const char* flag : {"Walk", "Attack", "AttackArcher"})
        a->SetDefaultBool(flag, false);
    a->SetDefaultInteger("Death", 0);
    const int attack = a->ParameterId("Attack"), archer = a->ParameterId("AttackArcher"),
              walk = a->ParameterId("Walk"), death = a->ParameterId("Death");
    const FigureCondition conditions[] = {{.death = death, .deathIs = 1},
                                          {.death = death, .deathIs = 2},
                                          AliveWith(death, attack),
                                          AliveWith(death, archer, {attack}),
                                          AliveWith(death, walk, {attack, archer}),
                                          AliveWith(death, -1, {attack, archer, walk})};
    const char* names[] = {"Death1", "Death2", "Attack", "AttackArcher", "Walk", "Idle"};
    struct Case {
        int death;
        bool attack, archer, walk;
        const char* holds;
    };
    const Case cases[] = {
        {0, false, false, false, "Idle"},        {0, false, false, true, "Walk"},
        {0, false, true, false, "AttackArcher"}, {0, false, true, true, "AttackArcher"},
        {0, true, false, false, "Attack"},       {0, true, true, true, "Attack"},
        {1, true, false, true, "Death1"},        {2, false, false, false, "Death2"},
    };
    for (const Case& c : cases) {
        a->SetInteger("Death", c.death);
        a->SetBool("Attack", c.attack);
        a->SetBool("AttackArcher", c.archer);
        a->SetBool("Walk", c.walk);
        std::string held;
        for (size_t i = 0; i < std::size(conditions); ++i)
            if (conditions[i](*a)) held += std::string(held.empty() ? "" : " ") + names[i];
        EXPECT_EQ(held, c.holds) << "death " << c.death << " attack " << c.attack << " archer " << c.archer
                                 << " walk " << c.walk;
    }
}
} // namespace
} // namespace isle::content
