/*
 * Runs the new player's guide as a poll over a table of steps. OnCreated restores the step and
 * whether the guide is running from the preferences, OnFirstFrame shows the arrow and starts the
 * poll, and CheckToGoToNextState asks StepIsDone about the current step and books itself again.
 * GoToNextState changes the step: it swaps the arrows, sends the analytics and saves. All of it
 * turns on _tutorialState, which is the index of the step and of its arrow and, plus one, the
 * level number.
 */
#include "game/tutorial/tutorial_arrows_holder.h"

#include <algorithm>
#include <string>

#include "game/buildings/conversion_building.h"
#include "game/combat/army_controller.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/island/ground_cell.h"
#include "game/island/openable_building.h"
#include "game/motion/vesk_library.h"
#include "game/tutorial/help_arrow.h"
#include "platform/analytics/analytics.h"
#include "platform/core/engine.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr const char* kTutorialKey = "Tutorial";
constexpr const char* kTutorialNumberKey = "TutorialNumber";
constexpr float kPollInterval = 0.5f;
// Must stay below kPollInterval: with a longer delay the next poll would find the same cell still
// open and book a second advance, which would skip a step.
constexpr float kCellAdvanceDelay = 0.4f;

// The saved step as one of the guide's steps: an edited or damaged preferences file must
// neither overflow the level numbers nor leave the guide on a step that does not exist.
int SavedStep(Preferences& prefs) {
    const int last = static_cast<int>(TutorialSteps().size()) - 1;
    const int saved = prefs.GetInt(kTutorialNumberKey);
    // With 33 steps, a saved 40 becomes 32 and a saved -3 becomes 0; std::max covers an empty
    // table, where last is -1.
    return saved < 0 ? 0 : saved > last ? std::max(0, last) : saved;
}

// Progression events go out, like every other, only while the publisher's service is there.
void Progression(Engine& engine, ProgressionStatus status, int level) {
    if (auto* package = AnalyticsPackage::Find(engine)) package->Progression(status, LevelIdentifier(level));
}
} // namespace

void TutorialArrowsHolder::RestartGuide(Preferences& prefs) {
    prefs.SetInts({{kTutorialKey, 0}, {kTutorialNumberKey, 0}});
}

void TutorialArrowsHolder::OnCreated() {
    TakeInstance(this);
    Preferences& prefs = GetEngine().GetStorage().Prefs();
    if (!prefs.HasKey(kTutorialKey)) {
        // Both in one write of the file: each is a safe copy to disk (in the browser also to
        // localStorage), and a first start is waiting for them.
        RestartGuide(prefs);
        _tutorialActive = true;
        _tutorialState = SavedStep(prefs);
    } else if (prefs.GetInt(kTutorialKey) != 0) {
        _tutorialActive = false;
        _tutorialState = SavedStep(prefs);
        // OnFirstFrame returns early for a finished guide, so its level start is booked here. The
        // saved number is still that of the last step, so with 33 steps it is 32 and goes out as
        // "0033".
        INVOKE(SendLevelStartEventDelay, 5);
    } else {
        _tutorialActive = true;
        _tutorialState = SavedStep(prefs);
    }
}

void TutorialArrowsHolder::OnFirstFrame() {
    if (!_tutorialActive) return;
    if (SceneObject* arrow = CurrentArrow()) {
        arrow->SetActive(true);
        if (HelpArrow::Instance) HelpArrow::Instance->CheckArrow(arrow);
    }
    INVOKE(CheckToGoToNextState, kPollInterval);
    Log("RaiseLevelStartEvent " + std::to_string(_tutorialState + 1));
    INVOKE(SendLevelStartEventDelay, 3);
}

Vec3 TutorialArrowsHolder::GetCurrentArrowPosition() const {
    const SceneObject* arrow = CurrentArrow();
    if (!arrow) return {0, 0, 0};
    const Vec3 p = arrow->transform.Position();
    return {p.x, 0, p.z};
}

SceneObject* TutorialArrowsHolder::CurrentArrow() const {
    // Once the last arrow's step is left, the step equals the size of _arrows, so callers must
    // expect null.
    if (_tutorialState < 0 || _tutorialState >= static_cast<int>(_arrows.size())) return nullptr;
    return _arrows[_tutorialState];
}

void TutorialArrowsHolder::SendLevelStartEventDelay() {
    // The level comes from the step at the time this fires, not when it was booked; the guide may
    // have moved on in between.
    if (auto* publisher = PublisherAnalytics::Find(GetEngine()))
        publisher->LevelStart({.level = LevelIdentifier(_tutorialState + 1)});
}

void TutorialArrowsHolder::CheckToGoToNextState() {
    const auto steps = TutorialSteps();
    if (_tutorialActive && _tutorialState >= 0 && _tutorialState < static_cast<int>(steps.size())) {
        const TutorialStep& step = steps[_tutorialState];
        switch (step.waits) {
        case StepWaits::ResourceCount:
            if (_tutorialState == 0) {
                // Someone who built the sawmill before the sixth wood skips its step.
                const bool sawmillWasOpen = IsOpen(GuideBuilding::Sawmill);
                if (StepIsDone(step)) {
                    GoToNextState();
                    if (sawmillWasOpen) GoToNextState();
                }
            } else if (StepIsDone(step)) {
                GoToNextState();
            }
            break;
        case StepWaits::EnemiesBeaten:
            if (EnemyTimerRuns())
                if (SceneObject* arrow = CurrentArrow()) arrow->SetActive(false);
            if (StepIsDone(step)) GoToNextState();
            break;
        case StepWaits::CellOpen:
            if (StepIsDone(step)) INVOKE(GoToNextState, kCellAdvanceDelay);
            break;
        default:
            if (step.waits == StepWaits::BuildingOpen && step.building == GuideBuilding::Archer)
                Log("Check _archerBuilding.buildingData.IsOpen");
            if (step.waits == StepWaits::BuildingProducing && step.building == GuideBuilding::Archer)
                Log("Check _archerBuilding.ProducingIsActive");
            if (StepIsDone(step)) GoToNextState();
            break;
        }
    }
    // Booked after any advance made above, so the next poll looks at the new step; a step that is
    // not done is asked again.
    INVOKE(CheckToGoToNextState, kPollInterval);
}

void TutorialArrowsHolder::GoToNextState() {
    if (!_tutorialActive) return; // over already: nothing more to leave
    // Runs before the step changes, because CurrentArrow reads it. The old arrow swells until 0.1
    // s, is shrunk away by 0.4 s and is deactivated at 0.5 s, after the shrink has ended.
    if (SceneObject* arrow = CurrentArrow()) {
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0, &arrow->transform, Vec3{1.1f}, 0.1f));
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0.1f, &arrow->transform, Vec3{0}, 0.3f));
        StartRoutine(VeskLibrary::Deactivate(arrow, 0.5f));
    }
    // From here the new step number is also the level just finished: leaving step 0 makes it 1, so
    // "0001" is finished here and "0002" starts below.
    ++_tutorialState;
    PublisherAnalytics* publisher = PublisherAnalytics::Find(GetEngine());
    if (publisher) {
        publisher->LevelFinished({.level = LevelIdentifier(_tutorialState)});
        Progression(GetEngine(), ProgressionStatus::Complete, _tutorialState);
    }
    Log("RaiseLevelFinishedEvent " + std::to_string(_tutorialState));

    Preferences& prefs = GetEngine().GetStorage().Prefs();
    // The number of arrows, not of steps, ends the guide. Returning early leaves the saved step at
    // the last one entered; kTutorialKey alone marks the guide as over.
    if (_tutorialState >= static_cast<int>(_arrows.size())) {
        if (publisher) {
            publisher->Upgrade({.contentId = "AllContentIsConsume", .level = 1, .condition = "milestone"});
            Progression(GetEngine(), ProgressionStatus::Complete, _tutorialState + 1);
        }
        if (HelpArrow::Instance) HelpArrow::Instance->HideArrow();
        prefs.SetInt(kTutorialKey, 1);
        _tutorialActive = false;
        return;
    }
    if (SceneObject* arrow = CurrentArrow()) {
        // Zero scale comes before activation, so the arrow does not show at full size before it
        // grows to 1.1 in 0.3 s and settles at 1 by 0.4 s.
        arrow->transform.SetLocalScale(Vec3{0});
        arrow->SetActive(true);
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0, &arrow->transform, Vec3{1.1f}, 0.3f));
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0.3f, &arrow->transform, Vec3{1}, 0.1f));
        if (HelpArrow::Instance) HelpArrow::Instance->CheckArrow(arrow);
    }
    prefs.SetInt(kTutorialNumberKey, _tutorialState);
    if (publisher) {
        publisher->LevelStart({.level = LevelIdentifier(_tutorialState + 1)});
        Progression(GetEngine(), ProgressionStatus::Start, _tutorialState + 1);
    }
    Log("RaiseLevelStartEvent " + std::to_string(_tutorialState + 1));
}

// Only looks and changes nothing, so each poll can ask again. A missing game controller or cell
// counts as not done, and the step waits.
bool TutorialArrowsHolder::StepIsDone(const TutorialStep& step) const {
    const GameController* game = GameController::Instance;
    switch (step.waits) {
    case StepWaits::ResourceCount:
        return game && game->Data.ResourceCountList[Index(step.resource)] >= step.amount;
    case StepWaits::BuildingOpen:
        return IsOpen(step.building);
    case StepWaits::BuildingProducing:
        return IsProducing(step.building);
    case StepWaits::SawmillBeforeSoldiers:
        return IsProducing(GuideBuilding::Sawmill) && !IsOpen(GuideBuilding::Soldier);
    case StepWaits::TroopsTraining:
        // Warriors already standing count too, so training that ended between two polls is not
        // missed.
        return IsProducing(GuideBuilding::Soldier) || WarriorCount() > 0;
    case StepWaits::EnemiesBeaten:
        return EnemiesBeaten();
    case StepWaits::WaveWon:
        return game && game->Data.Wave >= step.amount;
    case StepWaits::CellOpen: {
        const GroundCell* cell = Cell(step.amount);
        return cell && cell->Data.IsOpen;
    }
    case StepWaits::WaveTimer:
        return EnemyTimerRuns();
    }
    return false;
}

OpenableBuilding* TutorialArrowsHolder::Building(GuideBuilding which) const {
    switch (which) {
    case GuideBuilding::Sawmill:
        return _sawmillBuilding;
    case GuideBuilding::Soldier:
        return _soldierBuilding;
    case GuideBuilding::Archer:
        return _archerBuilding;
    case GuideBuilding::Bricks:
        return _bricksBuilding;
    case GuideBuilding::Tower:
        return _towerBuilding;
    case GuideBuilding::University:
        return _universityBuilding;
    case GuideBuilding::Wall1:
        return _wall1Building;
    case GuideBuilding::Wall2:
        return _wall2Building;
    case GuideBuilding::Wall3:
        return _wall3Building;
    }
    return nullptr;
}

GroundCell* TutorialArrowsHolder::Cell(int number) const {
    GroundCell* const cells[kGuideCellCount] = {_cell1, _cell2, _cell3, _cell4, _cell5,
                                                _cell6, _cell7, _cell8, _cell9, _cell10};
    // Numbers start at 1: 1 gives _cell1, while 0 and 11 give null.
    return number >= 1 && number <= kGuideCellCount ? cells[number - 1] : nullptr;
}

// A building the scene did not set cannot be built: its step waits. The university alone
// may also lack its record for a while (it loads on its first frame).
bool TutorialArrowsHolder::IsOpen(GuideBuilding which) const {
    const OpenableBuilding* b = Building(which);
    return b && b->HasRecord() && b->IsOpen();
}

bool TutorialArrowsHolder::IsProducing(GuideBuilding which) const {
    // Indexed by the enum's value, so the order here must match GuideBuilding. IsConversion is
    // asked first because the other buildings have no entry.
    const ConversionBuilding* const makers[] = {_sawmillBuilding, _soldierBuilding, _archerBuilding,
                                                _bricksBuilding};
    const ConversionBuilding* b = IsConversion(which) ? makers[static_cast<int>(which)] : nullptr;
    return b && b->ProducingIsActive;
}

int TutorialArrowsHolder::WarriorCount() const {
    if (!ArmyController::Instance) return 0;
    int standing = 0;
    // Entries whose soldier is gone test false, so the list's size would count too many.
    for (const Ref<Soldier>& warrior : ArmyController::Instance->WarriorList)
        standing += warrior ? 1 : 0;
    return standing;
}

bool TutorialArrowsHolder::EnemyTimerRuns() const {
    const GameController* game = GameController::Instance;
    return game && game->Enemies && game->Enemies->CountdownRunning();
}

bool TutorialArrowsHolder::EnemiesBeaten() const {
    const EnemyController* enemies = EnemyController::Instance;
    // Having no living enemies would also be true before a wave arrives; the dead list shows that
    // one has been fought.
    return enemies && enemies->CurrentEnemyList().empty() && !enemies->DeadEnemyList().empty();
}
} // namespace isle
