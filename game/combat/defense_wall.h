#pragma once
#include "game/combat/defense_building.h"
#include "game/core/records.h"

namespace isle {
// A wall: enemies attack walls before anything else, so it holds them up. It does nothing
// by itself, and carries its damage from one war into the next. Opening the wall
// "defensewall3" in wave 3 offers the wave.
class DefenseWall : public DefenseOf<DefenseWall, DefenseWallBuildingData, &ArmyController::WallList> {
public:
    DefenseWall() = default;
    DefenseWall(const DefenseWall&) = default;

private:
    void AfterOpen() override;
};
} // namespace isle
