#pragma once
#include "platform/animation/animator.h"

namespace isle::content {
// The two deaths of every figure: the integer "Death" set to 1 or 2 plays "Death1" or
// "Death2" once; 0 (the default) is alive. Add it before the living transitions, so a
// death wins over them.
inline void AddDeaths(Animator& animator) {
    animator.AddState({.name = "Death1", .length = 0.8f, .loop = false});
    animator.AddState({.name = "Death2", .length = 0.8f, .loop = false});
    animator.SetDefaultInteger("Death", 0);
    const int death = animator.ParameterId("Death");
    animator.AddTransition(
        {.to = "Death1", .when = [death](const Animator& a) { return a.GetInteger(death) == 1; }});
    animator.AddTransition(
        {.to = "Death2", .when = [death](const Animator& a) { return a.GetInteger(death) == 2; }});
}

// Transitions are asked every frame, so they read parameters by id (the same in every
// copy of a template): `death` is the id of "Death".
inline bool Alive(const Animator& a, int death) {
    return a.GetInteger(death) == 0;
}
} // namespace isle::content
