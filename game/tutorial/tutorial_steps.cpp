/*
 * Holds the fixed script of the guide: a compile-time table with one goal per step, built by small
 * helpers that fill in just the fields their kind of wait needs. The guide reads it through
 * TutorialSteps() and tests the entry at its current index.
 */
#include "game/tutorial/tutorial_steps.h"

namespace isle {
namespace {
using W = StepWaits;
using B = GuideBuilding;
using RT = ResourceType;

// Fields left out keep the struct's defaults; StepIsDone does not read them for this kind of wait.
constexpr TutorialStep Count(RT type, int n) {
    return {.waits = W::ResourceCount, .resource = type, .amount = n};
}
constexpr TutorialStep Built(B b) {
    return {.waits = W::BuildingOpen, .building = b};
}
constexpr TutorialStep Producing(B b) {
    return {.waits = W::BuildingProducing, .building = b};
}
constexpr TutorialStep Cell(int n) {
    return {.waits = W::CellOpen, .amount = n};
}
// The total of waves won so far, not the number won during the step: Won(2) passes at once if two
// are already won.
constexpr TutorialStep Won(int waves) {
    return {.waits = W::WaveWon, .amount = waves};
}
constexpr TutorialStep kTimer{.waits = W::WaveTimer};

// Positions are saved as the player's progress and pair up with the scene's arrows. Inserting a
// step shifts both.
constexpr TutorialStep kSteps[] = {
    Count(RT::Wood, 6),                                          // 0: chop the first wood
    Built(B::Sawmill),                                           // 1
    {.waits = W::SawmillBeforeSoldiers, .building = B::Sawmill}, // 2: make planks
    Built(B::Soldier),                                           // 3
    Count(RT::Apple, 5),                                         // 4
    {.waits = W::TroopsTraining, .building = B::Soldier},        // 5
    {.waits = W::EnemiesBeaten},                                 // 6: call and beat the first wave
    Won(1),                                                      // 7: collect the reward
    Cell(1),
    Cell(2),
    Cell(3),
    Cell(4),              // 8-11
    Count(RT::Stone, 1),  // 12
    Built(B::Archer),     // 13
    Producing(B::Archer), // 14
    kTimer,               // 15
    Won(2),               // 16
    Cell(5),
    Cell(6),              // 17-18
    Built(B::Bricks),     // 19
    Producing(B::Bricks), // 20
    Built(B::Tower),      // 21
    kTimer,               // 22
    Won(3),               // 23
    Cell(7),
    Cell(8),
    Cell(9),
    Cell(10),             // 24-27
    Built(B::University), // 28
    Built(B::Wall1),
    Built(B::Wall2),
    Built(B::Wall3), // 29-31
    kTimer,          // 32
};
static_assert(std::size(kSteps) == kTutorialStepCount);
} // namespace

std::span<const TutorialStep> TutorialSteps() {
    // The array has static storage, so the span stays valid after the call.
    return kSteps;
}
} // namespace isle
