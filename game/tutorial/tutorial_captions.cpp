#include "game/tutorial/tutorial_captions.h"

#include <array>

#include "game/tutorial/tutorial_steps.h"

namespace isle {
namespace {
// One per step, in step order; each says what the step waits for.
constexpr std::array<std::string_view, kTutorialStepCount> kCaptions{
    "Chop 6 wood",             // 0
    "Build the sawmill",       // 1
    "Saw wood into planks",    // 2
    "Build the barracks",      // 3
    "Pick 5 apples",           // 4
    "Train warriors",          // 5
    "Call the wave",           // 6
    "Take your reward",        // 7
    "Open new land",           // 8
    "Open new land",           // 9
    "Open new land",           // 10
    "Open new land",           // 11
    "Mine a stone",            // 12
    "Build the archery range", // 13
    "Train archers",           // 14
    "Call the wave",           // 15
    "Win the second wave",     // 16
    "Open new land",           // 17
    "Open new land",           // 18
    "Build the brickworks",    // 19
    "Make bricks",             // 20
    "Build the tower",         // 21
    "Call the wave",           // 22
    "Win the third wave",      // 23
    "Open new land",           // 24
    "Open new land",           // 25
    "Open new land",           // 26
    "Open new land",           // 27
    "Build the university",    // 28
    "Build the wall",          // 29
    "Build the wall",          // 30
    "Build the wall",          // 31
    "Call the last wave",      // 32
};
} // namespace

std::string_view TutorialCaption(int step) {
    return step >= 0 && step < kTutorialStepCount ? kCaptions[static_cast<size_t>(step)] : std::string_view{};
}
} // namespace isle
