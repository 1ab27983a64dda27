/*
 * Turns a step number into the words the guide shows for it, keeping no state. The keys stand in
 * step order and the step is the index, so a step inserted in the guide needs its key at the same
 * place here. The array's length is fixed by kTutorialStepCount, but too few keys would still
 * compile and leave empty ones at the end.
 */
#include "game/tutorial/tutorial_captions.h"

#include <array>

#include "game/tutorial/tutorial_steps.h"
#include "platform/ui/words.h"

namespace isle {
namespace {
// One per step, in step order: the key of the words that say what the step waits for.
constexpr std::array<std::string_view, kTutorialStepCount> kCaptionKeys{
    "guide.chop_wood",        // 0
    "guide.build_sawmill",    // 1
    "guide.saw_planks",       // 2
    "guide.build_barracks",   // 3
    "guide.pick_apples",      // 4
    "guide.train_warriors",   // 5
    "guide.call_wave",        // 6
    "guide.take_reward",      // 7
    "guide.open_land",        // 8
    "guide.open_land",        // 9
    "guide.open_land",        // 10
    "guide.open_land",        // 11
    "guide.mine_stone",       // 12
    "guide.build_range",      // 13
    "guide.train_archers",    // 14
    "guide.call_wave",        // 15
    "guide.win_second",       // 16
    "guide.open_land",        // 17
    "guide.open_land",        // 18
    "guide.build_brickworks", // 19
    "guide.make_bricks",      // 20
    "guide.build_tower",      // 21
    "guide.call_wave",        // 22
    "guide.win_third",        // 23
    "guide.open_land",        // 24
    "guide.open_land",        // 25
    "guide.open_land",        // 26
    "guide.open_land",        // 27
    "guide.build_university", // 28
    "guide.build_wall",       // 29
    "guide.build_wall",       // 30
    "guide.build_wall",       // 31
    "guide.call_last_wave",   // 32
};
} // namespace

std::string_view TutorialCaption(const Words& words, int step, bool raidersComing) {
    // A step outside the table has no words, such as the -1 that GuideCaption passes when no line
    // should show.
    if (step < 0 || step >= kTutorialStepCount) return {};
    // Only steps that wait for enemies to be beaten change their line when raiders come; the
    // others keep their own.
    if (raidersComing && TutorialSteps()[static_cast<size_t>(step)].waits == StepWaits::EnemiesBeaten)
        return words.Get("guide.beat_raiders");
    return words.Get(kCaptionKeys[static_cast<size_t>(step)]);
}
} // namespace isle
