#pragma once
#include <vector>

#include "platform/core/math.h"

namespace isle {
class SceneObject;
// What the game controller asks of the components it drives. The components derive from
// these next to their component base (or the scene links them through a small adapter);
// the controller knows them only through these calls, so a test can record the order of
// a war transition with one fake per callee.

// The player character: joystick control and its part in a war.
class PlayerHooks {
public:
    virtual void StartMovePlayer() = 0;
    virtual void MovePlayer(Vec3 delta) = 0;
    virtual void FinishMovePlayer() = 0;
    // Health back to the start value and the health bar shown.
    virtual void StartFight() {}
    virtual void StopFight() {}
    // Full health, back at the start, idle, tools hidden.
    virtual void RestoreAfterDeath() {}

protected:
    virtual ~PlayerHooks() = default;
};

// A construction site: re-checks whether it may appear now.
class BuildingProccessHooks {
public:
    virtual void CheckToLaunchBuildingProccess() = 0;
    // Once a war is over: a site whose tower or wall fell in it starts again from zero, as
    // after a relaunch; true when it did. Nothing else changes.
    virtual bool ReopenIfBuildingFell() { return false; }

protected:
    virtual ~BuildingProccessHooks() = default;
};

// A conversion building. The controller gathers them on its first frame and walks them
// on every change between building and war.
class ConversionBuildingHooks {
public:
    // An open building hides its interaction zone and deploy buttons for the war.
    virtual void DisableBuildingOnWar() = 0;
    virtual void EnableBuildingAfterWar() = 0;
    // Production stops and the conversion panel is hidden.
    virtual void PauseProduceProccess() = 0;
    // Production starts again when at least one batch of input is held.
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
    // The game controller clears it after a won wave and at the revive, so the next
    // activation places the zone anew.
    virtual void SetZoneIsActivated(bool) {}

protected:
    virtual ~CallZoneHooks() = default;
};

// Our side of a war: the living warriors and archers, the standing towers and walls.
class ArmyHooks {
public:
    virtual void StartFight() = 0;
    // Survivors heal and walk home; the fallen sink and are removed.
    virtual void StopFight() = 0;
    // Every soldier, living or dead, is removed at once.
    virtual void ClearArmyAfterDefeat() = 0;
    virtual int WarriorCount() const = 0;
    virtual int ArcherCount() const = 0;
    virtual int TowerCount() const = 0;
    virtual int WallCount() const = 0;

protected:
    virtual ~ArmyHooks() = default;
};

// The wave's side: the enemies of the current wave, its countdown and its island cells.
class WaveHooks {
public:
    // The call button was pressed: the countdown starts and the enemies sail in.
    virtual void StartCountTimer() = 0;
    virtual void StartFight() = 0;
    // After a won wave: the lists are emptied and the fallen sink.
    virtual void StopFight() = 0;
    // After a lost wave: every enemy goes at once and the wave's chest is hidden.
    virtual void ClearArmyAfterDefeat() = 0;
    // The wave's enemy cells close again and the island record is saved.
    virtual void CancelLastAttack() = 0;
    // From the call of a wave until its war starts.
    virtual bool CountdownRunning() const = 0;
    // The island cells the coming (not yet won) wave sails in on; none: nullptr.
    virtual const std::vector<SceneObject*>* ComingWaveCells() const { return nullptr; }

protected:
    virtual ~WaveHooks() = default;
};

// The panel offering the revive after a lost wave.
class LosePanelHooks {
public:
    virtual void ShowLosePanel() = 0;

protected:
    virtual ~LosePanelHooks() = default;
};

// The camera's two views.
class CameraHooks {
public:
    virtual void ShowFightView(bool fight) = 0;

protected:
    virtual ~CameraHooks() = default;
};

// The screen overlay: the black curtain over the reload after a revive.
class ScreenHooks {
public:
    virtual void HideBlackCurtain(float delay) = 0;

protected:
    virtual ~ScreenHooks() = default;
};

// The island's cell registry.
class IslandHooks {
public:
    // Every cell initialises again; every closed one checks whether it may be offered.
    virtual void CheckIslandCellsToEnableOpenMode() = 0;
    virtual void SaveData() = 0;

protected:
    virtual ~IslandHooks() = default;
};
} // namespace isle
