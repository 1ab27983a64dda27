#pragma once
#include <cstdint>
#include <span>

#include "game/core/resource_type.h"

namespace isle {
// The buildings the guide names, in the order of its references.
enum class GuideBuilding : uint8_t {
    Sawmill,
    Soldier,
    Archer,
    Bricks,
    Tower,
    University,
    Wall1,
    Wall2,
    Wall3
};
inline constexpr int kGuideBuildingCount = 9;
// The sawmill, soldier, archer and brick buildings also make things.
inline constexpr bool IsConversion(GuideBuilding b) {
    return b <= GuideBuilding::Bricks;
}
inline constexpr int kGuideCellCount = 10;

// What a step of the guide waits for before it moves on.
enum class StepWaits : uint8_t {
    ResourceCount,         // at least `amount` of `resource` in the inventory
    BuildingOpen,          // `building` is built
    BuildingProducing,     // `building` is making something
    SawmillBeforeSoldiers, // the sawmill makes planks while the soldier building is not built
    TroopsTraining,        // the soldier building trains, or a warrior stands already
    EnemiesBeaten,         // no enemy left and at least one fell (arrow hidden while the timer runs)
    WaveWon,               // at least `amount` waves won
    CellOpen,              // tutorial cell number `amount` (1 to 10) is open; moves on 0.4 s later
    WaveTimer,             // the wave's countdown runs
};

struct TutorialStep {
    StepWaits waits;
    ResourceType resource = ResourceType::Wood;
    GuideBuilding building = GuideBuilding::Sawmill;
    int amount = 0;
};

// Every step in order; the index is the step number, and each step has one arrow.
std::span<const TutorialStep> TutorialSteps();
inline constexpr int kTutorialStepCount = 33;
} // namespace isle
