/*
 * Plays a conversion building through its working life: goods are paid in at the deploy buttons,
 * counted in the building, turned into planks or troops one cycle at a time, and saved. The tests
 * set the inventory, have the building redraw its buttons, press or tap, and run frames until
 * cycles end. Paid goods are kept as units of input, so three batches of two read as 6 in the
 * record and as 3 queued. Unless a test changes it, a sawmill batch costs 3 wood and takes 4 s,
 * and a warrior costs 5 apples.
 */
#include <gtest/gtest.h>

#include "game/core/save_store.h"
#include "platform/render/text3d.h"
#include "tests/game/buildings/buildings_fixture.h"
#include "tests/support/log_capture.h"

namespace isle {
namespace {
using namespace buildings_test;
using RT = ResourceType;

std::string Text(const Text3D* t) {
    return t ? t->text : "<none>";
}
std::string FromTo(ConverseResourceButton& b) {
    return Text(b._resourceFromText) + ">" + Text(b._resourceToText);
}

// A sawmill paid in twos, whose batches the buttons show as two planks each.
void PaidInTwos(BuildingScene& s) {
    s.building->_fromCount = 2;
    s.building->_toCount = 2;
    s.building->_conversionTime = 100; // nothing finishes while the test looks
}

TEST(ConversionBuilding, OffersOneAndAllBatchesAndAPressPaysWhatItShowed) {
    struct Case {
        const char* presses; // in order: '1' the one button, 'a' the all button
        std::string allAfterFirst;
        int inventoryLeft, counter, parts;
    };
    // 7 wood pays three batches of two and leaves 1. After a single press 5 are left, enough for
    // two more, so the all button drops from 6>6 to 4>4 and both rows end alike.
    const Case cases[] = {
        {"a", "", 1, 6, 6},
        {"1a", "4>4", 1, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        BuildingScene s("sawmill", PaidInTwos);
        s.OpenAndSettle();
        s.Inventory(RT::Wood) = 7;
        s.building->CheckToShowDeployButtons();
        s.Run(0.5f);
        ASSERT_TRUE(s.One().IsShown());
        ASSERT_TRUE(s.All().IsShown());
        EXPECT_EQ(FromTo(s.One()), "2>2");
        EXPECT_EQ(FromTo(s.All()), "6>6");
        for (const char* p = c.presses; *p; ++p) {
            s.building->DeployButtonPressed(*p == 'a');
            if (p == c.presses && *p == '1') {
                EXPECT_EQ(s.Inventory(RT::Wood), 5);
                EXPECT_EQ(FromTo(s.All()), c.allAfterFirst) << "the all button follows what is left";
            }
            s.Run(0.3f); // parts still in the air: the pool has none back to hand out again
        }
        s.Run(0.5f);
        EXPECT_EQ(s.Inventory(RT::Wood), c.inventoryLeft);
        // The counter is in wood, the queue in batches: 6 / 2 = 3, and the canvas shows the
        // batches.
        EXPECT_EQ(s.building->buildingData.CurrentResourceCounter, c.counter);
        EXPECT_EQ(s.building->QueuedBatches(), 3);
        EXPECT_EQ(static_cast<int>(s.spawned.size()), c.parts);
        EXPECT_EQ(Text(s.building->_conversionCanvas->_resourceCounterText), "3");
        EXPECT_FALSE(s.building->DeployButtonsShown()) << "an all press closes the panel";
    }
}

TEST(ConversionBuilding, TroopBuildingsOfferOnlyWhatTheArmyMaximumLeavesRoomFor) {
    struct Case {
        int living, queued;
        bool one;
        std::string all; // "" when not offered
        std::string counter;
    };
    // Maximum 5, paid in fives, 20 apples at hand.
    const Case cases[] = {
        {3, 1, true, "", "4/5"},     // one place left after the queued batch
        {4, 1, false, "", ""},       // the queued batch takes the last place
        {5, 0, false, "", ""},       // full: no buttons at all
        {1, 0, true, "20>4", "1/5"}, // four places, four batches
        {2, 1, true, "10>2", "3/5"}, // two places after the queued batch
    };
    // Room is the maximum less the living and the queued, and the offer is the smaller of that and
    // what the apples pay for. With 1 living and none queued, room is 5 - 1 = 4 and 20 / 5 is 4 as
    // well, so the button reads 20>4. With room for a single batch the one button stands alone.
    // The counter adds the queued to the living: 2 + 1 gives 3/5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.living) + " living, " + std::to_string(c.queued) + " queued");
        BuildingScene s("warriors", [](BuildingScene& s) {
            s.building->_maxResourceCount = 5;
            s.building->_conversionTime = 100;
        });
        s.OpenAndSettle();
        for (int i = 0; i < c.living; ++i)
            s.army->CreateWarrior(RT::Warrior, s.building->GetTransform().Position());
        s.building->buildingData.CurrentResourceCounter = 5 * c.queued;
        s.Inventory(RT::Apple) = 20;
        s.building->CheckToShowDeployButtons();
        s.Run(0.5f);
        EXPECT_EQ(s.One().IsShown(), c.one);
        EXPECT_EQ(s.All().IsShown(), !c.all.empty());
        if (!c.all.empty()) {
            EXPECT_EQ(FromTo(s.All()), c.all);
        }
        EXPECT_EQ(Text(s.Deploy()._fighterCounter), c.counter);
        EXPECT_EQ(s.building->DeployButtonsShown(), c.one);
    }
}

// Walking in with too little for one batch still shows what it costs: the one button
// stands greyed with what is missing, and a tap on it pays nothing and leaves the panel up.
// A full army is still offered nothing.
TEST(ConversionBuilding, TooLittleForOneBatchShowsTheGreyedPriceThatATapCannotPay) {
    struct Case {
        const char* id;
        RT input;
        int held, living;
        bool offered;
        const char* need;
        const char* counter;
    };
    // The need is the batch price less what is held: 2 - 1 = 1 for the sawmill, 5 - 3 = 2 for the
    // warriors. In the last row the army of 5 is full, and that outweighs the missing apples.
    const Case cases[] = {
        {"sawmill", RT::Wood, 1, 0, true, "need 1", "<none>"},
        {"sawmill", RT::Wood, 0, 0, true, "need 2", "<none>"},
        {"warriors", RT::Apple, 3, 2, true, "need 2", "2/5"},
        {"warriors", RT::Apple, 3, 5, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " holding " + std::to_string(c.held) + ", army " +
                     std::to_string(c.living));
        BuildingScene s(c.id, [](BuildingScene& s) {
            s.building->_fromCount = s.building->_isResourceBuilding ? 2 : 5;
            s.building->_maxResourceCount = 5;
            s.building->_conversionTime = 100;
        });
        s.OpenAndSettle();
        for (int i = 0; i < c.living; ++i)
            s.army->CreateWarrior(RT::Warrior, s.building->GetTransform().Position());
        s.Inventory(c.input) = c.held;
        s.building->CheckToShowDeployButtons();
        s.Run(0.5f);
        ConverseResourceButton& one = s.One();
        EXPECT_EQ(s.building->DeployButtonsShown(), c.offered);
        EXPECT_EQ(one.IsShown(), c.offered);
        EXPECT_FALSE(s.All().IsShown());
        EXPECT_EQ(Text(s.Deploy()._fighterCounter), c.counter);
        if (!c.offered) continue;
        EXPECT_EQ(one._plate->color, one._dimPlateColor);
        EXPECT_TRUE(one._needText->Object().ActiveSelf());
        EXPECT_EQ(one._needText->text, c.need);
        EXPECT_FALSE(s.Deploy()._needSign->ActiveSelf()) << "the greyed button says it already";

        // Goes through the pointer rather than DeployButtonPressed, so the button itself has to
        // turn the tap down and count it.
        ASSERT_TRUE(s.TapAt(one.GetTransform().Position()));
        s.Run(0.5f);
        EXPECT_EQ(s.Inventory(c.input), c.held) << "nothing is paid";
        EXPECT_EQ(s.building->QueuedBatches(), 0);
        EXPECT_EQ(one.Refusals(), 1);
        EXPECT_EQ(s.engine.GetHaptics().Taps(), 0u) << "a refused tap is not felt as a press";
        EXPECT_TRUE(one.IsShown()) << "the panel stays up";
        EXPECT_TRUE(s.building->DeployButtonsShown());

        // Enough arrives while the player stands there: the button lights and pays.
        s.Inventory(c.input) = s.building->_fromCount;
        // One frame is enough: the button follows the inventory without another
        // CheckToShowDeployButtons.
        s.Run(kFrame);
        EXPECT_EQ(one._plate->color, one._plateColor);
        ASSERT_TRUE(s.TapAt(one.GetTransform().Position()));
        EXPECT_EQ(s.Inventory(c.input), 0);
        EXPECT_EQ(s.building->QueuedBatches(), 1);
    }
}

TEST(ConversionBuilding, NoRunOfPressesTrainsPastTheArmyMaximum) {
    struct Case {
        int living;
        const char* presses; // '1' the one button, 'a' the all button as drawn last
        int queued;
    };
    // Maximum 5, paid in fives, plenty of apples at hand.
    const Case cases[] = {
        {4, "111", 1}, {4, "1a", 1}, {2, "1a", 3}, {2, "a1", 3}, {0, "1a1", 5},
    };
    // No frame runs between the presses, so each has to count the batches queued just before it.
    // With 2 living there is room for 3: "1a" queues 1 and then 2, "a1" queues 3 and then none.
    // With nobody living, "1a1" gives 1, then 4, then 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.living) + " living, presses " + c.presses);
        BuildingScene s("warriors", [](BuildingScene& s) {
            s.building->_maxResourceCount = 5;
            s.building->_conversionTime = 1;
        });
        s.OpenAndSettle();
        for (int i = 0; i < c.living; ++i)
            s.army->CreateWarrior(RT::Warrior, s.building->GetTransform().Position());
        s.Inventory(RT::Apple) = 50;
        s.building->CheckToShowDeployButtons();
        s.Run(0.5f);
        for (const char* p = c.presses; *p; ++p)
            s.building->DeployButtonPressed(*p == 'a');
        EXPECT_EQ(s.building->QueuedBatches(), c.queued);
        EXPECT_EQ(s.Inventory(RT::Apple), 50 - 5 * c.queued) << "only what is trained is paid";
        // Cycles take 1 s, so after half a second nothing has finished and living plus queued is
        // still 5: the one button has to be down.
        s.Run(0.5f);
        EXPECT_FALSE(s.One().IsShown() && s.building->QueuedBatches() + c.living >= 5);
        // At most five cycles of 1 s are waiting, and 7 s in all covers them. Living plus queued
        // is 5 in each row, so the army ends exactly full.
        s.Run(6.5f);
        EXPECT_EQ(s.army->WarriorList.size(), 5u);
    }
}

TEST(ConversionBuilding, APressLaunchesAtMostEightPartsOnTheirRhythm) {
    BuildingScene s("sawmill", [](BuildingScene& s) {
        s.building->_fromCount = 20;
        s.building->_conversionTime = 100;
    });
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 20;
    s.building->DeployButtonPressed(false);
    EXPECT_EQ(s.building->FlyingPartsToLaunch(), 8);
    EXPECT_EQ(s.Inventory(RT::Wood), 0) << "what is paid leaves at the press, not with the parts";
    // The sixth part leaves between 0.448 and 0.476 s (0.08 and five gaps), the seventh no sooner
    // than 0.08 + 6 * 0.0736 = 0.52 s, so half a second sees six.
    s.Run(0.5f);
    // 0.08 s to the first, then 0.0736 s down to 0.0792 s apart: eight by 0.65 s, never more.
    EXPECT_EQ(s.spawned.size(), 6u);
    s.Run(1);
    EXPECT_EQ(s.spawned.size(), 8u);
    const Vec3 start = s.spawned.front()->start;
    EXPECT_NEAR(start.y, s.player->transform.Position().y + 1.8f, 1e-4f);
}

TEST(ConversionBuilding, EachCycleMakesOneProductAndSavesWhatIsLeft) {
    BuildingScene s("sawmill", [](BuildingScene& s) { s.building->_toCount = 3; });
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 6;
    s.building->DeployButtonPressed(false);
    s.building->DeployButtonPressed(false);
    EXPECT_TRUE(s.building->ProducingIsActive);
    // Counted after the presses, so the two more at the end are the saves of the two cycles.
    const int saves = s.Writes("sawmill");
    // Just past one 4 s cycle. It takes a batch of 3 off the 6 paid, and the record read back from
    // the store has to say the same.
    s.Run(4.05f);
    EXPECT_EQ(s.Inventory(RT::Plank), 1) << "one unit per cycle, whatever a batch shows";
    EXPECT_EQ(s.building->buildingData.CurrentResourceCounter, 3);
    EXPECT_EQ(Load(s.engine.GetStorage().Files(), "sawmill", ConversionBuildingData{}).CurrentResourceCounter,
              3);
    EXPECT_TRUE(s.building->_resourceIcon->ActiveSelf()) << "the product floats up";
    s.Run(4);
    EXPECT_EQ(s.Inventory(RT::Plank), 2);
    EXPECT_FALSE(s.building->ProducingIsActive);
    EXPECT_EQ(s.Writes("sawmill"), saves + 2);
}

TEST(ConversionBuilding, ACycleEndingWhilePausedChangesNothingAndContinueResumes) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 6;
    s.building->DeployButtonPressed(false);
    s.building->DeployButtonPressed(false);
    s.Run(1);
    s.building->PauseProduceProccess();
    // The cycle would have ended 4 s after the press; 1 + 3.5 = 4.5 s goes past that point. The
    // paid wood stays at 6, since a batch is taken off when its plank is made.
    s.Run(3.5f);
    EXPECT_EQ(s.Inventory(RT::Plank), 0);
    EXPECT_EQ(s.building->buildingData.CurrentResourceCounter, 6);
    EXPECT_FALSE(s.building->ProducingIsActive);
    s.building->ContinueProduceProccess();
    // Continuing starts a whole new cycle, so the first second is lost and the plank takes the
    // full 4 s. The second batch then keeps production active.
    s.Run(4.05f);
    EXPECT_EQ(s.Inventory(RT::Plank), 1);
    EXPECT_TRUE(s.building->ProducingIsActive);
    // Too little paid for a batch: continuing does not start anything.
    BuildingScene idle("sawmill");
    idle.OpenAndSettle();
    idle.building->ContinueProduceProccess();
    EXPECT_FALSE(idle.building->ProducingIsActive);
}

TEST(ConversionBuilding, APauseAndAContinueWithinOneCycleLeaveOneChainOfFullCycles) {
    // Three batches of 4 s; a quick revive pauses and continues 1.5 s into the first.
    struct Case {
        const char* name;
        bool pauseFirst;
    };
    for (const Case c : {Case{"pause, then continue", true}, Case{"continue while producing", false}}) {
        SCOPED_TRACE(c.name);
        BuildingScene s("sawmill", [](BuildingScene& s) { s.building->_conversionTime = 4; });
        s.OpenAndSettle();
        s.Inventory(RT::Wood) = 3 * s.building->_fromCount;
        for (int i = 0; i < 3; ++i)
            s.building->DeployButtonPressed(false);
        const double start = s.engine.Clock();
        s.Run(1.5f);
        if (c.pauseFirst) s.building->PauseProduceProccess();
        s.building->ContinueProduceProccess();
        std::vector<double> planks;
        // Steps a frame at a time to catch the moment a plank appears. 16 s leaves room after the
        // last one, due at 13.5 s, so a second chain left running would show up as wrong times or
        // counts.
        while (s.engine.Clock() < start + 16) {
            const int before = s.Inventory(RT::Plank);
            s.engine.Frame(kFrame);
            if (s.Inventory(RT::Plank) != before) planks.push_back(s.engine.Clock() - start);
        }
        // A pause throws the running cycle away: 1.5 + 4 = 5.5, then one every 4 s. A continue
        // without a pause must leave the cycle alone, so the planks keep to 4, 8 and 12.
        const std::vector<double> expected =
            c.pauseFirst ? std::vector<double>{5.5, 9.5, 13.5} : std::vector<double>{4, 8, 12};
        ASSERT_EQ(planks.size(), expected.size());
        for (size_t i = 0; i < planks.size(); ++i)
            EXPECT_NEAR(planks[i], expected[i], 0.02) << "plank " << i;
        EXPECT_FALSE(s.building->ProducingIsActive);
    }
}

TEST(ConversionBuilding, ALostWarGivesBackNeitherWhatWasPaidNorTakesWhatWasMadeSinceTheLastSave) {
    BuildingScene s("sawmill", [](BuildingScene& s) { s.building->_conversionTime = 2; });
    s.OpenAndSettle();
    const int batch = s.building->_fromCount;
    s.Inventory(RT::Wood) = 3 * batch;
    // This save holds three batches of wood and no plank from them. Going back to it after the war
    // would hand out wood that was already paid in, and take away a plank whose batch is used up.
    s.game->SaveData();
    for (int i = 0; i < 3; ++i)
        s.building->DeployButtonPressed(false);
    s.Run(2.1f); // one plank made
    s.game->StartWar();
    s.game->DefeatWar();
    s.game->ReviveToNormalGameDelay();
    // The return to the normal game comes after a delay. At 2.1 + 0.6 = 2.7 s the second plank,
    // due at 4 s, is not made yet, so two batches stay queued.
    s.Run(0.6f);
    ASSERT_FALSE(s.game->IsWarActive);
    EXPECT_EQ(s.Inventory(RT::Wood), 0) << "paid into the building, which still holds it";
    EXPECT_EQ(s.Inventory(RT::Plank), 1) << "the building's record no longer holds what it made";
    EXPECT_EQ(s.building->QueuedBatches(), 2);
}

TEST(ConversionBuilding, APressWithTooLittleLeftTakesNothing) {
    BuildingScene s("sawmill", PaidInTwos);
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 7;
    s.building->CheckToShowDeployButtons();
    s.Inventory(RT::Wood) = 3; // spent elsewhere after the buttons were drawn
    // The all button was drawn for 7 / 2 = 3 batches, but the press checks the stock again: 3 wood
    // pays one batch and leaves 1. That is below the price of 2, so the next two presses take
    // nothing.
    s.building->DeployButtonPressed(true);
    EXPECT_EQ(s.Inventory(RT::Wood), 1) << "only the one batch at hand is paid";
    EXPECT_EQ(s.building->buildingData.CurrentResourceCounter, 2);
    s.building->DeployButtonPressed(true);
    s.building->DeployButtonPressed(false);
    EXPECT_EQ(s.Inventory(RT::Wood), 1);
    EXPECT_EQ(s.building->buildingData.CurrentResourceCounter, 2);
}

TEST(ConversionBuilding, OpeningShowsTheModelSavesTheFlagAndRaisesTheZoneASecondLater) {
    testing::LogCapture log;
    BuildingScene s("sawmill");
    s.Run(0.1f);
    EXPECT_FALSE(s.building->_buildingModel->ActiveSelf());
    EXPECT_FALSE(s.building->_buildingInteractionZone->ActiveSelf());
    s.building->OpenBuilding();
    EXPECT_TRUE(s.building->_buildingModel->ActiveSelf());
    // Read back from the store, not from the building: the flag has to be saved by the time
    // OpenBuilding returns.
    EXPECT_TRUE(Load(s.engine.GetStorage().Files(), "sawmill", ConversionBuildingData{}).IsOpen);
    EXPECT_TRUE(log.Has("Open building and scale it"));
    // 0.9 s is just short of the zone's delay of about a second, and the 0.2 s after it go just
    // past.
    s.Run(0.9f);
    EXPECT_FALSE(s.building->_buildingInteractionZone->ActiveSelf());
    s.Run(0.2f);
    EXPECT_TRUE(s.building->_buildingInteractionZone->ActiveSelf());
    EXPECT_TRUE(s.building->_navMeshObstacle->enabled);
    s.Run(0.5f);
    EXPECT_EQ(s.building->_buildingModel->transform.LocalScale(), Vec3{1}) << "it settles after its pop";
}

TEST(ConversionBuilding, ARecordThatSaysOpenStandsAtOnceAndResumesWhatWasPaid) {
    testing::LogCapture log;
    // The tune runs before the building starts, so the record is in the store by the time the
    // building looks for one.
    BuildingScene s("sawmill", [](BuildingScene& s) {
        Save(s.engine.GetStorage().Files(), "sawmill",
             ConversionBuildingData{.IsOpen = true, .CurrentResourceCounter = 6});
    });
    s.Run(0.1f);
    EXPECT_TRUE(log.Has("Здание sawmill загрузило 6 ресурсов"));
    EXPECT_TRUE(s.building->_buildingModel->ActiveSelf());
    EXPECT_TRUE(s.building->_buildingInteractionZone->ActiveSelf());
    EXPECT_TRUE(s.site->IsDone()) << "its site stays built";
    EXPECT_TRUE(s.building->ProducingIsActive);
    // No press is made: 6 wood is two batches of 3, and 8.1 s covers their two cycles.
    s.Run(8.1f);
    EXPECT_EQ(s.Inventory(RT::Plank), 2);

    // A reset game writes the fresh record over it.
    BuildingScene reset("sawmill", [](BuildingScene& s) {
        Save(s.engine.GetStorage().Files(), "sawmill",
             ConversionBuildingData{.IsOpen = true, .CurrentResourceCounter = 6});
        s.game->ResetData = true;
    });
    reset.Run(0.1f);
    EXPECT_FALSE(reset.building->IsOpen());
    EXPECT_FALSE(reset.building->_buildingModel->ActiveSelf());
    // Load is handed an open record here, so a fresh one coming back shows that it was written to
    // the store.
    EXPECT_EQ(Load(reset.engine.GetStorage().Files(), "sawmill", ConversionBuildingData{.IsOpen = true}),
              ConversionBuildingData{});
}

TEST(ConversionBuilding, TheTroopBuildingOfTheWaveSwitchesTheCallZoneOn) {
    struct Case {
        const char* id;
        int wave;
        bool calls;
    };
    // Each troop building has its own wave, the warriors 0 and the archers 1. The sawmill makes no
    // troops and is expected to leave the zone alone.
    const Case cases[] = {{"warriors", 0, true},
                          {"warriors", 1, false},
                          {"archers", 1, true},
                          {"archers", 0, false},
                          {"sawmill", 0, false}};
    const std::vector<std::string> three = {"ShowReqPanels", "UpdateAndCheckRequirmentsList",
                                            "ActivateCallzone"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in wave " + std::to_string(c.wave));
        PlayerData data;
        data.Wave = c.wave;
        data.ResourceCountList.fill(20);
        BuildingScene s(c.id, {}, data);
        s.OpenAndSettle();
        s.building->DeployButtonPressed(false);
        EXPECT_EQ(s.callZone.calls, c.calls ? three : std::vector<std::string>{}) << "production starts";
        s.callZone.calls.clear();
        s.Run(s.building->_conversionTime + 0.05f);
        if (s.building->_isResourceBuilding) continue;
        // The finished troop: the zone re-checks; with a troop of the kind standing, the next
        // look at the building switches the zone on again.
        ASSERT_FALSE(s.callZone.calls.empty());
        // The re-check comes in either wave; switching the zone on is what depends on the wave.
        EXPECT_EQ(s.callZone.calls.front(), "UpdateAndCheckRequirmentsList");
        s.callZone.calls.clear();
        s.building->DeployButtonPressed(false);
        // Six is double the calls of the first press; in the wrong wave a standing troop changes
        // nothing.
        EXPECT_EQ(s.callZone.calls.size(), c.calls ? 6u : 0u);
    }
}

TEST(ConversionBuilding, AFinishedTroopJoinsTheArmyAndTheCounterFollows) {
    BuildingScene s("warriors");
    s.OpenAndSettle();
    s.Inventory(RT::Apple) = 10;
    s.building->DeployButtonPressed(true); // nothing offered yet: pays nothing
    EXPECT_EQ(s.Inventory(RT::Apple), 10);
    // The all button pays no more than it was last drawn for, so it has to be drawn first. The one
    // button needs no such step, as other tests press it straight away.
    s.building->CheckToShowDeployButtons();
    s.building->DeployButtonPressed(true);
    EXPECT_EQ(s.building->QueuedBatches(), 2);
    // Covers two cycles. The troops have to show up in the army's list, in its Data and in the
    // counter kept by the panel.
    s.Run(2 * s.building->_conversionTime + 0.1f);
    EXPECT_EQ(s.army->WarriorList.size(), 2u);
    EXPECT_EQ(s.army->Data.WarriorCount, 2);
    EXPECT_EQ(s.Deploy().StoredCurrent(), 2);
    EXPECT_EQ(s.Deploy().StoredTotal(), s.building->_maxResourceCount);
    EXPECT_FALSE(s.building->ProducingIsActive);
}

TEST(ConversionBuilding, WarClosesTheZoneAndTheButtonsButNotProduction) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 9;
    s.building->CheckToShowDeployButtons();
    s.building->DeployButtonPressed(false);
    s.building->DisableBuildingOnWar();
    EXPECT_FALSE(s.building->_buildingInteractionZone->ActiveSelf());
    EXPECT_FALSE(s.building->DeployButtonsShown());
    // The batch paid before the war ends 4 s after its press, zone closed or not.
    s.Run(4.1f);
    EXPECT_EQ(s.Inventory(RT::Plank), 1) << "production goes on through a war";
    s.building->EnableBuildingAfterWar();
    EXPECT_TRUE(s.building->_buildingInteractionZone->ActiveSelf());
    // A closed building stays closed through both.
    BuildingScene closed("sawmill");
    closed.Run(0.1f);
    // It was not opened, so the end of a war must not raise its zone.
    closed.building->EnableBuildingAfterWar();
    EXPECT_FALSE(closed.building->_buildingInteractionZone->ActiveSelf());
}

TEST(ConversionBuilding, TheDeployButtonsAreTappedThroughThePointer) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 9;
    s.building->CheckToShowDeployButtons();
    s.Run(0.5f);
    ASSERT_TRUE(s.TapAt(s.One().GetTransform().Position()));
    // 9 - 3 = 6: the tap reached the one button. The all button then takes two more batches, and
    // with well under 4 s gone the three are still queued.
    EXPECT_EQ(s.Inventory(RT::Wood), 6);
    EXPECT_EQ(s.engine.GetHaptics().Taps(), 1u) << "the tap is felt";
    s.Run(0.6f); // the haptic gate opens again
    ASSERT_TRUE(s.TapAt(s.All().GetTransform().Position()));
    EXPECT_EQ(s.Inventory(RT::Wood), 0);
    EXPECT_EQ(s.building->QueuedBatches(), 3);
    EXPECT_EQ(s.engine.GetHaptics().Taps(), 2u);
    s.Run(0.6f);
    // Hidden buttons have no size: a tap where they were does nothing.
    s.Inventory(RT::Wood) = 9;
    // The stock is there, but nothing has asked for the buttons again. TapAt still answers true,
    // as it reports only that the point is on screen.
    ASSERT_TRUE(s.TapAt(s.One().GetTransform().Position()));
    EXPECT_EQ(s.Inventory(RT::Wood), 9);
}
} // namespace
} // namespace isle
