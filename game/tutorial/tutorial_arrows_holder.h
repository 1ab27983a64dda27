#pragma once
#include <vector>

#include "game/tutorial/tutorial_steps.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class ConversionBuilding;
class GroundCell;
class OpenableBuilding;
class Preferences;
class SceneObject;

// The step-by-step guide for a new player. It does not listen for events: every 0.5 s it
// looks whether the current step is done, and if so retires that step's arrow, pops in the
// next one and remembers the step in the preferences ("TutorialNumber"). Each step counts
// as a level for analytics: entering it starts the level, leaving it finishes it. Once the
// last step is left, "Tutorial" = 1 and the guide never runs again.
class TutorialArrowsHolder : public ComponentOf<TutorialArrowsHolder> {
public:
    static TutorialArrowsHolder* Instance;
    TutorialArrowsHolder() = default;
    TutorialArrowsHolder(const TutorialArrowsHolder&) = default;
    ~TutorialArrowsHolder() override;

    // The guide runs again from its first step at the next build of the scene.
    static void RestartGuide(Preferences& prefs);

    // Set in the scene: one arrow per step, the index is the step number.
    std::vector<SceneObject*> _arrows;
    // Built (open) and making something (producing).
    ConversionBuilding* _sawmillBuilding = nullptr;
    ConversionBuilding* _soldierBuilding = nullptr;
    ConversionBuilding* _archerBuilding = nullptr;
    ConversionBuilding* _bricksBuilding = nullptr;
    // Built only.
    OpenableBuilding* _towerBuilding = nullptr;
    OpenableBuilding* _universityBuilding = nullptr;
    OpenableBuilding* _wall1Building = nullptr;
    OpenableBuilding* _wall2Building = nullptr;
    OpenableBuilding* _wall3Building = nullptr;
    GroundCell* _cell1 = nullptr;
    GroundCell* _cell2 = nullptr;
    GroundCell* _cell3 = nullptr;
    GroundCell* _cell4 = nullptr;
    GroundCell* _cell5 = nullptr;
    GroundCell* _cell6 = nullptr;
    GroundCell* _cell7 = nullptr;
    GroundCell* _cell8 = nullptr;
    GroundCell* _cell9 = nullptr;
    GroundCell* _cell10 = nullptr;

    void OnCreated() override;
    void OnFirstFrame() override;

    // The current arrow's world position at height 0 (the screen-edge pointer's target).
    Vec3 GetCurrentArrowPosition() const;

    int CurrentStep() const { return _tutorialState; }
    bool IsTutorialActive() const { return _tutorialActive; }
    // The referenced building or tutorial cell (1 to 10); null while the scene sets none.
    OpenableBuilding* Building(GuideBuilding which) const;
    GroundCell* Cell(int number) const;
    SceneObject* CurrentArrow() const;

private:
    void CheckToGoToNextState();
    void GoToNextState();
    void SendLevelStartEventDelay();

    bool StepIsDone(const TutorialStep& step) const;
    bool IsOpen(GuideBuilding which) const;
    bool IsProducing(GuideBuilding which) const;
    int WarriorCount() const;
    bool EnemyTimerRuns() const;
    bool EnemiesBeaten() const;

    int _tutorialState = 0;
    bool _tutorialActive = false;
};
} // namespace isle
