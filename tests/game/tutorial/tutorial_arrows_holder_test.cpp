/*
 * Takes the tutorial guide through its steps, starting from the saved Tutorial and TutorialNumber
 * keys. A poll every 0.5 s tests the current step's condition; passing it changes the step, swaps
 * the arrows, logs lines and sends events to the services. The tests set up the game state in a
 * GuideScene, run the clock to just before or after a poll or a delay, and compare. The exact
 * times therefore matter: shifting one run can take in another poll.
 */
#include <limits>
#include <string>

#include "tests/game/tutorial/tutorial_fixture.h"

namespace isle {
namespace {
using tutorial_test::GuideScene;
using Lines = std::vector<std::string>;

TEST(TutorialGuide, FirstLaunchSeedsTheKeysAndShowsTheFirstArrow) {
    GuideScene s;
    EXPECT_EQ(s.Pref("Tutorial"), 0);
    EXPECT_EQ(s.Pref("TutorialNumber"), 0);
    s.engine.Frame(tutorial_test::kFrame);
    EXPECT_TRUE(s.guide->IsTutorialActive());
    EXPECT_EQ(s.ActiveArrows(), std::vector<int>{0});
    EXPECT_EQ(s.arrows[0]->transform.LocalScale(), Vec3{1}); // at once, no pop
    EXPECT_TRUE(s.help->IsActiveArrow);
    EXPECT_EQ(s.GuideLines(), Lines{"RaiseLevelStartEvent 1"});
    EXPECT_EQ(s.Pending("CheckToGoToNextState"), 1);
    EXPECT_EQ(s.Pending("SendLevelStartEventDelay"), 1);
    // The current arrow's place on the ground, for the screen-edge pointer.
    EXPECT_EQ(s.guide->GetCurrentArrowPosition(), (Vec3{0, 0, 0}));
    // The level start goes out 3 s after the first frame, and only then.
    s.RunUntil(3);
    EXPECT_TRUE(s.Events().empty());
    // The first frame ends at kFrame, so three seconds from it fall just after 3.0; two frames
    // past that are enough.
    s.RunUntil(3 + 2 * tutorial_test::kFrame);
    EXPECT_EQ(s.Events(), Lines{"levelStart 0001"});
}

TEST(TutorialGuide, ResumesAtTheSavedStepWithItsArrowAtOnce) {
    GuideScene s({.tutorial = 0, .number = 9});
    s.engine.Frame(tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 9);
    EXPECT_EQ(s.ActiveArrows(), std::vector<int>{9});
    EXPECT_EQ(s.arrows[9]->transform.LocalScale(), Vec3{1});
    EXPECT_EQ(s.guide->GetCurrentArrowPosition(), (Vec3{9, 0, -9}));
    // Saved steps count from 0 and levels from 1, so step 9 is reported as level 10.
    EXPECT_EQ(s.GuideLines(), Lines{"RaiseLevelStartEvent 10"});
    s.Run(3.1);
    EXPECT_EQ(s.Events(), Lines{"levelStart 0010"}); // no progression start on a resume
}

TEST(TutorialGuide, ASavedStepOutsideTheGuideResumesAtItsNearestStep) {
    struct Case {
        int tutorial, number, step;
        const char* event; // the level start that goes out after the first frame
        float at;
    };
    const int last = static_cast<int>(TutorialSteps().size()) - 1;
    // The largest int shows that the clamp must come before the step becomes a level number:
    // adding 1 first would overflow. Cases with tutorial 1 run for 5.1 s, because a finished guide
    // sends its level start 5 s after launch instead of 3 s.
    for (const Case c :
         {Case{0, -5, 0, "levelStart 0001", 3.1f}, Case{0, 1'000'000, last, "levelStart 0033", 3.1f},
          Case{0, std::numeric_limits<int>::max(), last, "levelStart 0033", 3.1f},
          Case{1, std::numeric_limits<int>::max(), last, "levelStart 0033", 5.1f},
          Case{1, std::numeric_limits<int>::min(), 0, "levelStart 0001", 5.1f}}) {
        SCOPED_TRACE(std::to_string(c.tutorial) + " " + std::to_string(c.number));
        GuideScene s({.tutorial = c.tutorial, .number = c.number});
        s.engine.Frame(tutorial_test::kFrame);
        EXPECT_EQ(s.guide->CurrentStep(), c.step);
        if (c.tutorial == 0) {
            EXPECT_EQ(s.ActiveArrows(), std::vector<int>{c.step}); // a step that can be passed
            EXPECT_EQ(s.Pending("CheckToGoToNextState"), 1);
        }
        s.Run(c.at);
        EXPECT_EQ(s.Events(), Lines{c.event});
    }
}

TEST(TutorialGuide, AFinishedGuideNeverPollsNorShowsAnArrow) {
    GuideScene s({.tutorial = 1, .number = 32});
    s.Inventory(ResourceType::Wood) = 50;
    EXPECT_EQ(s.Pending("SendLevelStartEventDelay"), 1);
    s.Run(6);
    EXPECT_FALSE(s.guide->IsTutorialActive());
    EXPECT_TRUE(s.ActiveArrows().empty());
    EXPECT_FALSE(s.help->IsActiveArrow);
    // A guide already finished at launch does not schedule the poll, unlike one that ends while
    // running, whose poll stays pending.
    EXPECT_EQ(s.Pending("CheckToGoToNextState"), 0);
    EXPECT_TRUE(s.GuideLines().empty());
    EXPECT_EQ(s.Pref("TutorialNumber"), 32);
    // Every later launch still reports the last level, 5 s after start.
    EXPECT_EQ(s.Events(), Lines{"levelStart 0033"});
}

TEST(TutorialGuide, SixthWoodWithTheSawmillBuiltSkipsItsStep) {
    GuideScene s;
    s.SetOpen(GuideBuilding::Sawmill, true);
    s.Inventory(ResourceType::Wood) = 5;
    s.Run(1.2); // polls at 0.5 and 1.0 see five
    EXPECT_EQ(s.guide->CurrentStep(), 0);
    s.Inventory(ResourceType::Wood) = 6;
    // The single poll at 1.5 passes two steps: six wood end step 0 and the standing sawmill ends
    // step 1 at once, so level 2 is logged as started and finished without a wait.
    s.RunUntil(1.5 + tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 2);
    EXPECT_EQ(s.Pref("TutorialNumber"), 2);
    EXPECT_EQ(s.GuideLines(),
              (Lines{"RaiseLevelStartEvent 1", "RaiseLevelFinishedEvent 1", "RaiseLevelStartEvent 2",
                     "RaiseLevelFinishedEvent 2", "RaiseLevelStartEvent 3"}));
    s.Run(0.6); // the skipped arrows pop away
    EXPECT_EQ(s.ActiveArrows(), std::vector<int>{2});
    EXPECT_EQ(s.arrows[2]->transform.LocalScale(), Vec3{1});
}

TEST(TutorialGuide, SixthWoodAloneLeadsToTheSawmill) {
    GuideScene s;
    s.Inventory(ResourceType::Wood) = 6;
    s.RunUntil(0.5 + tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 1);
    EXPECT_EQ(s.Pref("TutorialNumber"), 1);
    // The new arrow grows in past its size and settles; the old one shrinks away.
    s.Run(0.2);
    EXPECT_GT(s.arrows[1]->transform.LocalScale().x, 0.5f);
    EXPECT_LT(s.arrows[1]->transform.LocalScale().x, 1.1f);
    // 0.3 s into the change the new arrow is at its peak of 1.1; a quarter of a second later it
    // must have settled at exactly 1.
    s.Run(0.1);
    EXPECT_NEAR(s.arrows[1]->transform.LocalScale().x, 1.1f, 0.03f);
    EXPECT_LT(s.arrows[0]->transform.LocalScale().x, 0.4f);
    s.Run(0.25);
    EXPECT_EQ(s.arrows[1]->transform.LocalScale(), Vec3{1});
    EXPECT_EQ(s.ActiveArrows(), std::vector<int>{1});
}

TEST(TutorialGuide, AnOpenedCellMovesOnFourTenthsLaterAndTheNextPollTestsTheNextCell) {
    GuideScene s({.tutorial = 0, .number = 8});
    s.cells[0]->Data.IsOpen = true;
    s.cells[1]->Data.IsOpen = true; // step 9 holds as well, but is tested only at the next poll
    s.RunUntil(0.5 + tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 8);
    EXPECT_EQ(s.Pending("GoToNextState"), 1);
    // The poll at 0.5 only schedules the move, due at 0.5 + 0.4 = 0.9; the checks lie one frame
    // before and one after.
    s.RunUntil(0.9 - tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 8);
    s.RunUntil(0.9 + tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 9);
    EXPECT_EQ(s.Pending("GoToNextState"), 0);
    // The delay is shorter than the 0.5 s between polls, so the move is over before the poll at
    // 1.0 tests the next cell, whose own move is due at 1.4.
    s.RunUntil(1.0 + tutorial_test::kFrame);
    EXPECT_EQ(s.Pending("GoToNextState"), 1);
    s.RunUntil(1.4 + tutorial_test::kFrame);
    EXPECT_EQ(s.guide->CurrentStep(), 10);
}

// Makes the step's own condition hold, or brings it as near as it gets without holding.
void Satisfy(GuideScene& s, const TutorialStep& step, bool done) {
    switch (step.waits) {
    case StepWaits::ResourceCount:
        s.Inventory(step.resource) = step.amount - (done ? 0 : 1);
        break;
    case StepWaits::BuildingOpen:
        s.SetOpen(step.building, done);
        break;
    case StepWaits::BuildingProducing:
        s.SetProducing(step.building, done);
        break;
    case StepWaits::WaveWon:
        s.game->Data.Wave = step.amount - (done ? 0 : 1);
        break;
    case StepWaits::CellOpen:
        // Cells are numbered from 1 in the steps and from 0 in the vector, so amount 1 opens
        // cells[0].
        s.cells[step.amount - 1]->Data.IsOpen = done;
        break;
    case StepWaits::WaveTimer:
        s.wave.timer = done;
        break;
    case StepWaits::TroopsTraining:
        // The building is kept idle in both cases, so that the added warrior alone meets the
        // condition; a training building would meet it as well.
        s.SetProducing(GuideBuilding::Soldier, false);
        if (done) s.AddWarrior();
        break;
    default:
        break;
    }
}

TEST(TutorialGuide, EveryStepWaitsForItsOwnConditionOnly) {
    const auto steps = TutorialSteps();
    for (int k = 0; k < kTutorialStepCount; ++k) {
        const TutorialStep& step = steps[k];
        if (step.waits == StepWaits::SawmillBeforeSoldiers) continue; // wants a building not built: below
        if (step.waits == StepWaits::EnemiesBeaten) continue;         // the war's own
        // A fresh scene per step keeps what one step changed away from the next. For step 0 the
        // sawmill is left unbuilt, because otherwise the wood would carry the guide past step 1
        // too and it would stand at 2 instead of 1.
        GuideScene s({.tutorial = 0, .number = k});
        // Everything the other steps ask for is there, except what would end this one.
        for (int b = 0; b < kGuideBuildingCount; ++b)
            s.SetOpen(static_cast<GuideBuilding>(b), b != static_cast<int>(GuideBuilding::Sawmill) || k != 0);
        for (int b = 0; b < 4; ++b)
            s.SetProducing(static_cast<GuideBuilding>(b), true);
        for (GroundCell* cell : s.cells)
            cell->Data.IsOpen = true;
        for (ResourceType type : {ResourceType::Wood, ResourceType::Apple, ResourceType::Stone})
            s.Inventory(type) = 100;
        s.wave.timer = true;
        s.game->Data.Wave = 10;
        // This must follow the general setup, since it takes back just the one thing the step
        // waits for.
        Satisfy(s, step, false);
        s.Run(1.6);
        EXPECT_EQ(s.guide->CurrentStep(), k) << "step " << k << " moved on by itself";
        Satisfy(s, step, true);
        // The clock goes from 1.6 to 2.45: the poll at 2.0 falls inside, a cell's move at 2.4 too,
        // and the poll at 2.5 stays outside, so just one step can pass.
        s.Run(0.85); // the next poll, and the 0.4 s of a cell; not the poll after
        EXPECT_EQ(s.guide->CurrentStep(), k + 1) << "step " << k << " did not move on";
        // Leaving the last step puts CurrentStep one past the end, and that is when the guide
        // stops being active.
        EXPECT_EQ(s.guide->IsTutorialActive(), k + 1 < kTutorialStepCount) << k;
    }
}

TEST(TutorialGuide, PlanksMovePastTheSawmillOnlyWhileTheSoldierBuildingIsNotBuilt) {
    GuideScene s({.tutorial = 0, .number = 2});
    s.SetOpen(GuideBuilding::Sawmill, true);
    s.SetOpen(GuideBuilding::Soldier, true);
    s.SetProducing(GuideBuilding::Sawmill, true);
    s.Run(5);
    EXPECT_EQ(s.guide->CurrentStep(), 2);
    s.SetOpen(GuideBuilding::Soldier, false);
    s.Run(0.5);
    EXPECT_EQ(s.guide->CurrentStep(), 3);
}

TEST(TutorialGuide, TheTroopStepMovesOnWhenTheSoldierBuildingTrains) {
    GuideScene s({.tutorial = 0, .number = 5});
    s.Run(1);
    EXPECT_EQ(s.guide->CurrentStep(), 5);
    s.SetProducing(GuideBuilding::Soldier, true);
    s.Run(0.5);
    EXPECT_EQ(s.guide->CurrentStep(), 6);
}

TEST(TutorialGuide, TheArcherStepsLogEveryPoll) {
    for (const int step : {13, 14}) {
        GuideScene s({.tutorial = 0, .number = step});
        s.Run(1.6); // three polls, nothing built
        const std::string line = step == 13 ? "Check _archerBuilding.buildingData.IsOpen"
                                            : "Check _archerBuilding.ProducingIsActive";
        // One line from each of the polls at 0.5, 1.0 and 1.5 follows the start line, whose level
        // is step + 1.
        EXPECT_EQ(s.GuideLines(),
                  (Lines{"RaiseLevelStartEvent " + std::to_string(step + 1), line, line, line}));
        EXPECT_EQ(s.guide->CurrentStep(), step);
    }
}

TEST(TutorialGuide, AStepWithoutItsBuildingWaits) {
    GuideScene s({.tutorial = 0, .number = 28});
    // A null building must read as a condition not met and must not be followed.
    s.guide->_universityBuilding = nullptr;
    s.Run(2);
    EXPECT_EQ(s.guide->CurrentStep(), 28);
    s.guide->_universityBuilding = &s.Plain(GuideBuilding::University);
    s.SetOpen(GuideBuilding::University, true);
    // The building is set open, but as long as it has no record that must not pass the step.
    s.Plain(GuideBuilding::University).hasRecord = false; // not loaded yet
    s.Run(1);
    EXPECT_EQ(s.guide->CurrentStep(), 28);
    s.Plain(GuideBuilding::University).hasRecord = true;
    s.Run(0.5);
    EXPECT_EQ(s.guide->CurrentStep(), 29);
}

TEST(TutorialGuide, LeavingTheLastStepEndsTheGuideForGood) {
    GuideScene s({.tutorial = 0, .number = 32});
    s.Run(3.2); // the resumed level's start has gone out
    s.wave.timer = true;
    s.Run(0.4);
    EXPECT_FALSE(s.guide->IsTutorialActive());
    EXPECT_FALSE(s.help->IsActiveArrow);
    EXPECT_EQ(s.Pref("Tutorial"), 1);
    // The number stays at the last step instead of moving to 33, so a later launch still reports
    // level 33.
    EXPECT_EQ(s.Pref("TutorialNumber"), 32);
    EXPECT_EQ(s.GuideLines(), (Lines{"RaiseLevelStartEvent 33", "RaiseLevelFinishedEvent 33"}));
    s.Run(1);
    EXPECT_EQ(s.Events(), (Lines{"levelStart 0033", "levelFinished 0033", "progression complete 0033",
                                 "upgrade AllContentIsConsume", "progression complete 0034"}));
    EXPECT_TRUE(s.ActiveArrows().empty()); // the last arrow popped away
}

TEST(TutorialGuide, TheLastArrowEndsTheGuideAndThePollGoesOnDoingNothing) {
    // With a single arrow the guide ends after step 0 although the step table goes on. CurrentStep
    // reaches 1, but the saved number stays at 0.
    GuideScene s({}, 1);
    s.Inventory(ResourceType::Wood) = 6;
    s.Run(1);
    EXPECT_FALSE(s.guide->IsTutorialActive());
    EXPECT_EQ(s.guide->CurrentStep(), 1);
    EXPECT_EQ(s.Pref("Tutorial"), 1);
    EXPECT_EQ(s.Pref("TutorialNumber"), 0);
    EXPECT_FALSE(s.help->IsActiveArrow);
    EXPECT_EQ(s.GuideLines(), (Lines{"RaiseLevelStartEvent 1", "RaiseLevelFinishedEvent 1"}));
    EXPECT_EQ(s.Events(), (Lines{"levelFinished 0001", "progression complete 0001",
                                 "upgrade AllContentIsConsume", "progression complete 0002"}));
    s.Run(2);
    EXPECT_EQ(s.Pending("CheckToGoToNextState"), 1);
    EXPECT_TRUE(s.ActiveArrows().empty());
}
TEST(TutorialGuide, WithoutTheServicesTheGuideStillAdvancesAndLogs) {
    GuideScene s({.analytics = false});
    s.SetOpen(GuideBuilding::Sawmill, true);
    s.Inventory(ResourceType::Wood) = 6;
    s.Run(4);
    EXPECT_EQ(s.guide->CurrentStep(), 2);
    EXPECT_EQ(s.Pref("TutorialNumber"), 2);
    // These are the start and finish of levels 1 and 2 and the start of level 3, logged even
    // though no event is sent.
    EXPECT_EQ(s.GuideLines().size(), 5u);
    EXPECT_TRUE(s.Events().empty());
}
} // namespace
} // namespace isle
