#pragma once
#include "platform/core/math.h"

namespace isle {
// What the game controller asks of the components it drives. The player character,
// construction sites and conversion buildings derive from these next to their component
// base; the controller knows them only through these calls.

// The player character: joystick control.
class PlayerHooks {
public:
    virtual void StartMovePlayer() = 0;
    virtual void MovePlayer(Vec3 delta) = 0;
    virtual void FinishMovePlayer() = 0;

protected:
    virtual ~PlayerHooks() = default;
};

// A construction site: re-checks whether it may appear now.
class BuildingProccessHooks {
public:
    virtual void CheckToLaunchBuildingProccess() = 0;

protected:
    virtual ~BuildingProccessHooks() = default;
};

// A conversion building. The controller gathers them on its first frame and walks them
// in the war transitions.
class ConversionBuildingHooks {
public:
    // War starts: an open building closes its interaction zone and hides its buttons.
    virtual void DisableBuildingOnWar() = 0;
    // A won wave or a revive: the zone comes back, the buttons stay hidden.
    virtual void EnableBuildingAfterWar() = 0;
    // A lost war: production stops and the progress panel hides.
    virtual void PauseProduceProccess() = 0;
    // A revive: production resumes when at least one batch is paid for.
    virtual void ContinueProduceProccess() = 0;

protected:
    virtual ~ConversionBuildingHooks() = default;
};
// The wave call zone, as the buildings that make a wave available reach it (a troop
// building in waves 0 and 1, a tower in wave 2, the third wall in wave 3): it shows the
// wave's troop requirements, re-checks them against the army and switches itself on.
class CallZoneHooks {
public:
    virtual void ShowReqPanels() = 0;
    virtual void UpdateAndCheckRequirmentsList() = 0;
    virtual void ActivateCallzone() = 0;

protected:
    virtual ~CallZoneHooks() = default;
};
} // namespace isle
