#pragma once
#include <algorithm>
#include <initializer_list>

#include "platform/animation/animator.h"

namespace isle::content {
// Transitions are asked every frame, so they read parameters by id (the same in every
// copy of a template). One condition type serves every figure's transitions: each
// different one would be code of its own in the download.
struct FigureCondition {
    int death;                   // the id of "Death"
    int deathIs = 0;             // 0: alive
    int set = -1;                // a flag that must be set (-1: none)
    int clear[3] = {-1, -1, -1}; // flags that must all be clear
    bool operator()(const Animator& a) const {
        if (a.GetInteger(death) != deathIs) return false;
        for (int flag : clear)
            if (flag >= 0 && a.GetBool(flag)) return false;
        return set < 0 || a.GetBool(set);
    }
};

// Alive, with the flag `set` set (-1: whatever it is) and at most three others clear.
inline FigureCondition AliveWith(int death, int set, std::initializer_list<int> clear = {}) {
    FigureCondition c{.death = death, .set = set};
    std::copy(clear.begin(), clear.end(), c.clear);
    return c;
}

// The two deaths of every figure: the integer "Death" set to 1 or 2 plays "Death1" or
// "Death2" once; 0 (the default) is alive. Add it before the living transitions, so a
// death wins over them.
inline void AddDeaths(Animator& animator) {
    animator.AddState({.name = "Death1", .length = 0.8f, .loop = false});
    animator.AddState({.name = "Death2", .length = 0.8f, .loop = false});
    animator.SetDefaultInteger("Death", 0);
    const int death = animator.ParameterId("Death");
    animator.AddTransition({.to = "Death1", .when = FigureCondition{.death = death, .deathIs = 1}});
    animator.AddTransition({.to = "Death2", .when = FigureCondition{.death = death, .deathIs = 2}});
}
} // namespace isle::content
