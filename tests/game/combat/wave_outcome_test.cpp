/*
 * Exercises what follows a wave: the reward chest, the win panel that pays prizes, the icons that
 * fly when they are collected, and the lose panel that goes back to the last save. Most tests
 * build an OutcomeScene, call the same entry points that a touch or a button press would, advance
 * the engine with RunFor, and then read widgets, controller data and the stored record. A player
 * touching the opened chest brings up the win panel, and its collect button pays the current
 * wave's prizes before the wave number rises. Waits are chosen around animation lengths, so
 * changing a duration in the panels can break them.
 */
#include <gtest/gtest.h>

#include "content/words_en.h"
#include "game/combat/reward_chest.h"
#include "game/combat/wave_lose_panel.h"
#include "game/combat/wave_win_panel.h"
#include "game/combat/wave_win_panel_flight.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/game/combat/waves_fixture.h"

namespace isle {
namespace {
using namespace waves_test;
using RT = ResourceType;

// Both panels on one canvas, a chest, and the game controller.
struct OutcomeScene {
    // The scene objects live in the engine; the pointers below only refer to them and are filled
    // in when the scene builder runs.
    Engine engine;
    GameController* game = nullptr;
    WaveWinPanel* win = nullptr;
    WaveLosePanel* lose = nullptr;
    RewardChest* chest = nullptr;
    Collider* player = nullptr;
    Collider* soldier = nullptr;

    // Registers a builder that wires each component by hand, loads it and runs one frame, so every
    // test starts from a scene that has already ticked once.
    OutcomeScene() {
        // Titles such as "WAVE 1 COMPLETE" are compared literally, so the English table has to be
        // in place before a panel asks for text.
        engine.GetWords().UseTable(content::EnglishWords());
        engine.RegisterScene("Outcome", [&](Scene& scene) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            SceneObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            const auto part = [&](const char* name, Vec3 at) {
                SceneObject* o = scene.CreateObject(name, &canvas->transform);
                o->transform.SetLocalPosition(at);
                return o;
            };
            SceneObject* winRoot = part("WaveWinPanel", {0, 0, 0});
            win = winRoot->AddComponent<WaveWinPanel>();
            win->_blackBackground = part("Dim", {0, 0, 0})->AddComponent<UIImage>();
            win->_chestGlow = &part("Glow", {0, 300, 0})->transform;
            win->_chest = &part("Chest", {0, 300, 0})->transform;
            win->_waveCompleteText = part("Title", {0, 500, 0})->AddComponent<UIText>();
            win->_rewardSignText = &part("RewardSign", {0, 100, 0})->transform;
            win->_rewardPanel = &part("Rewards", {0, 0, 0})->transform;
            // This position is the button's resting place: after the panel has slid in, the tests
            // expect y to be back at -400.
            win->_getRewardButton = &part("Collect", {0, -400, 0})->transform;
            for (int i = 0; i < 4; ++i) {
                SceneObject* slot = scene.CreateObject("Slot", win->_rewardPanel);
                // Starting x values are -255, -85, 85 and 255, centred for four slots. Showing
                // fewer prizes must move the slots, for example to -85 and 85 for two.
                slot->transform.SetLocalPosition({(static_cast<float>(i) - 1.5f) * 170, 0, 0});
                win->_rewardCounterPanels.push_back(slot);
                win->_rewardCounters.push_back(
                    scene.CreateObject("Count", &slot->transform)->AddComponent<UIText>());
                win->_rewardSigns.push_back(
                    scene.CreateObject("Icon", &slot->transform)->AddComponent<UIImage>());
            }
            // Order matters here, because a prize's icon has to match its resource type: the Plank
            // prize is expected to show icon.plank.
            win->_rewardIconsCollection = {"icon.wood",    "icon.apple", "icon.stone", "icon.ore",
                                           "icon.coin",    "icon.plank", "icon.brick", "icon.iron",
                                           "icon.warrior", "icon.archer"};
            // Types and counts are parallel lists, matched by position: wave 0 pays 50 coins and 5
            // planks, wave 1 pays 100 coins, 3 iron and 4 bricks. The two lists of a wave must
            // stay the same length.
            win->_firstPrizeTypes = {RT::Coin, RT::Plank};
            win->_firstPrizesCount = {50, 5};
            win->_secondPrizeTypes = {RT::Coin, RT::Iron, RT::Brick};
            win->_secondPrizesCount = {100, 3, 4};

            SceneObject* loseRoot = part("WaveLosePanel", {0, 0, 0});
            lose = loseRoot->AddComponent<WaveLosePanel>();
            lose->_blackBackground = part("LoseDim", {0, 0, 0})->AddComponent<UIImage>();
            lose->_waveLoseText = part("LoseText", {0, 200, 0})->AddComponent<UIText>();
            lose->_reviveButton = &part("Revive", {0, -300, 0})->transform;

            SceneObject* box = scene.CreateObject("RewardChest");
            chest = box->AddComponent<RewardChest>();
            chest->_chestAnimator = box->AddComponent<Animator>();
            // Starts disabled so that a test can see OpenChest switch it on and the collection
            // switch it off again.
            chest->_chestAnimator->enabled = false;
            chest->_chestDoor = &scene.CreateObject("Lid", &box->transform)->transform;
            chest->_targetDoorAngle = {-70, 0, 0};
            chest->_openChestFx = box->AddComponent<ParticleEffect>();
            SceneObject* character = scene.CreateObject("Player");
            // The tag is set on this character and not on the warrior, whose touch the chest must
            // ignore.
            character->tag = "Player";
            player = character->AddComponent<Collider>();
            soldier = scene.CreateObject("Warrior")->AddComponent<Collider>();
        });
        engine.LoadScene("Outcome");
        engine.Frame(kFrame);
    }
    // Reads the controller's record back from storage instead of from memory, so a value seen here
    // proves that a save took place. A record that was never written would show up as the
    // defaults.
    PlayerData Saved() { return Load(engine.GetStorage().Files(), "GameController", PlayerData{}); }
};

// Trigger events are called directly, so no character has to be moved. The order covers three
// refusals and acceptances: the player at a closed chest, a soldier at an open one, then the
// player at an open one.
TEST(RewardChest, OpensOnTheWinAndIsCollectedOnceByThePlayerOnly) {
    OutcomeScene s;
    s.chest->OnTriggerEntered(*s.player); // still closed
    EXPECT_FALSE(s.chest->IsTaken());
    s.chest->OpenChest();
    EXPECT_TRUE(s.chest->_chestAnimator->enabled);
    EXPECT_TRUE(s.chest->_openChestFx->IsPlaying());
    RunFor(s.engine, 1.1f);
    // The lid is turned to -70 degrees but the angle reads back in the 0 to 360 range, so -70 +
    // 360 = 290.
    EXPECT_NEAR(s.chest->_chestDoor->LocalEulerAngles().x, 290, 0.5f); // -70
    s.chest->OnTriggerEntered(*s.soldier);
    EXPECT_FALSE(s.chest->IsTaken());

    s.chest->OnTriggerEntered(*s.player);
    EXPECT_TRUE(s.chest->IsTaken());
    EXPECT_FALSE(s.chest->_chestAnimator->enabled);
    EXPECT_FALSE(s.chest->_openChestFx->IsPlaying());
    EXPECT_TRUE(s.win->_getRewardButton->Object().ActiveSelf()); // the win panel is up
    // The chest is not put away at the moment it is taken; its object goes inactive only after a
    // closing animation, which this wait outlasts.
    RunFor(s.engine, 1.05f);
    EXPECT_FALSE(s.chest->Object().ActiveSelf());
}

TEST(RewardChest, OneStandingOnTheChestWhenItOpensTakesItAtOnce) {
    // The chest stands at the origin with a trigger radius of 1.4, so 0.5 puts the player inside
    // and 3.0 outside. Each distance gets its own scene because a taken chest stays taken.
    for (const float away : {0.5f, 3.0f}) {
        OutcomeScene s;
        auto* trigger = s.chest->Object().AddComponent<Collider>();
        trigger->isTrigger = true;
        trigger->shape = Collider::Shape::Sphere;
        trigger->radius = 1.4f;
        s.player->GetTransform().SetPosition({away, 0, 0});
        // Lets physics notice the overlap while the chest is still closed, when an entry is
        // ignored. After that only the opening itself can collect for someone already inside.
        RunFor(s.engine, 0.1f);
        s.chest->OpenChest();
        // Inside it when it opens, the character never walks in: it is taken now.
        EXPECT_EQ(s.chest->IsTaken(), away < 1.4f) << away;
    }
}

TEST(WaveWinPanel, ShowsTheWavesPrizesAndTheCollectAddsThemBeforeTheWaveIsCounted) {
    OutcomeScene s;
    // A non-zero start tells adding from overwriting: 7 + 50 must give 57.
    s.game->Data.ResourceCountList[Index(RT::Coin)] = 7;
    s.game->IsWarActive = true;
    s.win->ShowWinPanel();
    EXPECT_EQ(s.win->_waveCompleteText->text, "WAVE 1 COMPLETE");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.win->_rewardCounterPanels[i]->ActiveSelf(), i < 2) << i;
    EXPECT_EQ(s.win->_rewardCounters[0]->text, "50");
    EXPECT_EQ(s.win->_rewardSigns[1]->sprite, "icon.plank");
    // Long enough for the slide and fade to finish: the button rests at its own position and the
    // dimming has reached an alpha of 0.75.
    RunFor(s.engine, 0.6f);
    EXPECT_NEAR(s.win->_getRewardButton->LocalPosition().y, -400, 1);
    EXPECT_NEAR(s.win->_blackBackground->color.a, 0.75f, 0.01f);

    // Payment has to use the table of the wave just won. Were the wave counted first, wave 1's
    // table would be paid and the coins would read 107 instead of 57.
    s.win->GetButtonClick();
    EXPECT_EQ(s.game->Data.ResourceCountList[Index(RT::Coin)], 57);
    EXPECT_EQ(s.game->Data.ResourceCountList[Index(RT::Plank)], 5);
    EXPECT_EQ(s.game->Data.Wave, 1);
    EXPECT_FALSE(s.game->IsWarActive);
    // The stored record must already hold both the new wave and the prizes, so that reloading
    // neither loses the payment nor offers it again.
    EXPECT_EQ(s.Saved().Wave, 1);
    EXPECT_EQ(s.Saved().ResourceCountList[Index(RT::Coin)], 57);

    // Pressed again while it slides out: the next wave's table must not be paid.
    RunFor(s.engine, 0.2f);
    s.win->GetButtonClick();
    EXPECT_EQ(s.game->Data.ResourceCountList[Index(RT::Coin)], 57);
    // Wave 1's table contains iron and wave 0's does not, so any iron here would reveal a second
    // payment.
    EXPECT_EQ(s.game->Data.ResourceCountList[Index(RT::Iron)], 0);
    EXPECT_EQ(s.game->Data.Wave, 1);
    RunFor(s.engine, 0.4f);
    EXPECT_FALSE(s.win->_getRewardButton->Object().ActiveSelf());
    // A background that still caught raycasts would go on blocking input after the panel is gone.
    EXPECT_FALSE(s.win->_blackBackground->raycastTarget);
}

TEST(WaveWinPanel, TheShownPrizesStandCentredHoweverManyThereAre) {
    OutcomeScene s;
    struct Case {
        int wave;
        std::vector<float> xs;
    };
    // Neighbours are 170 apart around zero: two prizes stand at -85 and 85, three at -170, 0 and
    // 170. Going back to wave 0 in the same scene shows that positions are worked out afresh and
    // do not drift from the previous show.
    for (const Case& c : {Case{0, {-85, 85}}, Case{1, {-170, 0, 170}}, Case{0, {-85, 85}}}) {
        s.game->Data.Wave = c.wave;
        s.win->ShowWinPanel();
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_FLOAT_EQ(s.win->_rewardCounterPanels[i]->transform.LocalPosition().x, c.xs[i])
                << "wave " << c.wave << " slot " << i;
    }
}

// The prizes fly in a few icons each and their "+n" counts up to what was added, then all
// of it is gone; more prizes than pieces reuse the oldest.
TEST(WaveWinPanel, CollectedPrizesFlyAndTheirCountRisesToWhatWasAdded) {
    Engine engine;
    WaveWinPanelFlight* flight = nullptr;
    engine.RegisterScene("Flight", [&](Scene& scene) {
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        flight = canvas->AddComponent<WaveWinPanelFlight>();
        // One piece more than a single prize uses, so the fourth staying inactive shows that just
        // three were taken from the pool.
        for (int i = 0; i < 4; ++i) {
            auto* piece = scene.CreateObject("Piece", &canvas->transform)->AddComponent<UIImage>();
            piece->Object().SetActive(false);
            flight->_pieces.push_back(piece);
        }
        auto* label = scene.CreateObject("Label", &canvas->transform)->AddComponent<UIText>();
        label->Object().SetActive(false);
        flight->_countLabels.push_back(label);
    });
    engine.LoadScene("Flight");
    // Thirty coins fly from (0, -200) to (-300, 400), while the count label stands at (-80, 400).
    flight->Launch("icon.coin", 30, {0, -200}, {-300, 400}, {-80, 400});
    UIImage& first = *flight->_pieces[0];
    UIText& label = *flight->_countLabels[0];
    EXPECT_TRUE(first.Object().ActiveSelf());
    EXPECT_EQ(first.sprite, "icon.coin");
    EXPECT_FALSE(flight->_pieces[3]->Object().ActiveSelf()) << "three icons a prize";
    EXPECT_EQ(label.text, "+0");
    EXPECT_EQ(label.GetTransform().LocalPosition(), (Vec3{-80, 400, 0}));
    // Half way through, the icon must have left its start without having reached its target.
    RunFor(engine, WaveWinPanelFlight::kFlightTime * 0.5f);
    const Vec3 midway = first.GetTransform().LocalPosition();
    EXPECT_NE(midway, (Vec3{0, -200, 0}));
    EXPECT_NE(midway, (Vec3{-300, 400, 0}));
    // The extra hundredth of a second carries the clock past the landing whatever the frame
    // rounding.
    RunFor(engine, WaveWinPanelFlight::kFlightTime * 0.5f + 0.01f);
    EXPECT_FALSE(first.Object().ActiveSelf()) << "landed";
    // Skips the leading "+" to read the number. It must lie strictly between 0 and 30, as the
    // count is still rising when the first icon lands.
    const int partWay = std::stoi(label.text.substr(1));
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 30);
    RunFor(engine, WaveWinPanelFlight::kCountTime);
    EXPECT_EQ(label.text, "+30");
    // The label outlasts the finished count and then hides; only then does the flight report that
    // nothing is in the air.
    RunFor(engine, WaveWinPanelFlight::kLabelTime);
    EXPECT_FALSE(label.Object().ActiveSelf());
    EXPECT_FALSE(flight->Flying());
}

TEST(WaveLosePanel, TheAdviceNamesWhatWouldHaveHelped) {
    Words english;
    english.UseTable(content::EnglishWords());
    struct Case {
        int troops, raiders, sword;
        const char* advice;
    };
    // Rows are ordered by precedence. Fewer troops than raiders asks for troops, even with sword
    // level 0 (4 against 5); equal numbers with sword 0 ask for the sword; with enough troops and
    // an upgraded sword, the advice falls to towers.
    for (const Case& c : {Case{0, 5, 3, "Train more troops\nat the barracks"},
                          Case{4, 5, 0, "Train more troops\nat the barracks"},
                          Case{5, 5, 0, "Upgrade your sword\nat the university"},
                          Case{6, 0, 2, "Build towers\nto guard the shore"}})
        EXPECT_EQ(english.Get(LoseAdvice(c.troops, c.raiders, c.sword)), c.advice)
            << c.troops << " " << c.raiders;
}

TEST(WaveWinPanel, AWavePastTheFourthLeavesTheSlotsAndPaysNothing) {
    OutcomeScene s;
    s.win->ShowWinPanel(); // wave 0 fills two slots
    // Waves count from 0, so 4 is the fifth wave, and its title reads 5.
    s.game->Data.Wave = 4;
    // Switched on by hand, since wave 0 left it off: if it is still on after the next show, the
    // panel did not touch the slots.
    s.win->_rewardCounterPanels[3]->SetActive(true);
    s.win->ShowWinPanel();
    EXPECT_EQ(s.win->_waveCompleteText->text, "WAVE 5 COMPLETE");
    EXPECT_TRUE(s.win->_rewardCounterPanels[3]->ActiveSelf());
    EXPECT_EQ(s.win->_rewardCounters[0]->text, "50");
    s.win->GetButtonClick();
    // The first slot still reads "50" from wave 0, yet nothing is paid: the amounts come from the
    // wave's table and not from the text on show. The wave is counted all the same.
    EXPECT_EQ(s.game->Data.ResourceCountList, (std::array<int, 8>{}));
    EXPECT_EQ(s.game->Data.Wave, 5);
}

TEST(WaveWinPanel, TheTidesWavesPayTheFourthWavesPrizesGrowingWithTheWave) {
    struct Case {
        int wave;
        int coins, iron; // of a fourth-wave table of 100 coins and 3 iron
    };
    // Each wave after wave 4 adds half of the base amount: wave 9 is five steps on, so 100 coins
    // become 100 + 5 * 50 = 350. Halves come out as the lower whole number: 3 iron give 4.5, paid
    // as 4, at wave 5 and 10.5, paid as 10, at wave 9.
    const Case cases[] = {{4, 100, 3}, {5, 150, 4}, {6, 200, 6}, {9, 350, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        OutcomeScene s;
        s.win->_fourthPrizeTypes = {RT::Coin, RT::Iron};
        s.win->_fourthPrizesCount = {100, 3};
        s.win->_tidePrizes = true;
        s.game->Data.Wave = c.wave;
        s.win->ShowWinPanel();
        EXPECT_EQ(s.win->_rewardCounters[0]->text, std::to_string(c.coins));
        EXPECT_EQ(s.win->_rewardCounters[1]->text, std::to_string(c.iron));
        EXPECT_FALSE(s.win->_rewardCounterPanels[2]->ActiveSelf());
        s.win->GetButtonClick();
        // The amount paid must equal the amount shown, so both are checked against the same
        // column.
        EXPECT_EQ(s.game->Data.ResourceCountList[Index(RT::Coin)], c.coins);
        EXPECT_EQ(s.game->Data.ResourceCountList[Index(RT::Iron)], c.iron);
        EXPECT_EQ(s.game->Data.Wave, c.wave + 1);
    }
}

TEST(RewardChest, ATideWaveGetsTheChestBackClosedWholeAndUntaken) {
    OutcomeScene s;
    s.chest->OpenChest();
    RunFor(s.engine, 1.1f);
    s.chest->OnTriggerEntered(*s.player);
    RunFor(s.engine, 1.2f); // popped, shrunk away and put away
    ASSERT_TRUE(s.chest->IsTaken());
    // Called while the chest is still inactive, so it has to undo the shrinking, the turned lid
    // and both flags without help from a running animation.
    s.chest->ReadyAgain();
    s.chest->Object().SetActive(true);
    EXPECT_FALSE(s.chest->IsOpened());
    EXPECT_FALSE(s.chest->IsTaken());
    EXPECT_EQ(s.chest->GetTransform().LocalScale(), Vec3{1});
    EXPECT_NEAR(s.chest->_chestDoor->LocalEulerAngles().x, 0, 1e-3f);
    // Opened by the next win, it is collected once more.
    s.chest->OpenChest();
    // No wait for the lid this time: the chest can be taken as soon as it is opened.
    s.chest->OnTriggerEntered(*s.player);
    EXPECT_TRUE(s.chest->IsTaken());
}

TEST(WaveLosePanel, TheReviveHidesThePanelAtOnceAndReloadsTheLastSaveOnceHalfASecondLater) {
    OutcomeScene s;
    s.game->Data.ResourceCountList[0] = 4;
    s.game->SaveData();
    s.game->IsWarActive = true;
    // Never saved, so the reload has to bring back 4 and drop the 30.
    s.game->Data.ResourceCountList[0] = 30;
    s.lose->ShowLosePanel();
    RunFor(s.engine, 0.6f);
    EXPECT_NEAR(s.lose->_reviveButton->LocalPosition().y, -300, 1);
    EXPECT_TRUE(s.lose->_blackBackground->raycastTarget);

    s.lose->ReviveButtonClick();
    s.lose->ReviveButtonClick(); // a second press while it slides out
    // Stops short of the half-second reload: the button is already far below the screen, but the
    // war is still on and the old data is still in place.
    RunFor(s.engine, 0.35f);
    EXPECT_LT(s.lose->_reviveButton->LocalPosition().y, -2000);
    EXPECT_TRUE(s.game->IsWarActive);
    int reloads = 0;
    // Looks into the queue of delayed calls, because two reloads in a row would leave the same
    // data and could not be told apart afterwards.
    for (const auto& pending : s.engine.Invocations().List())
        reloads += pending.method == "ReloadGameToLastSave";
    EXPECT_EQ(reloads, 1);
    // Brings the total to 0.55 s, just past the delay, so the reload has run.
    RunFor(s.engine, 0.2f);
    EXPECT_FALSE(s.game->IsWarActive);
    EXPECT_EQ(s.game->Data.ResourceCountList[0], 4);
    EXPECT_FALSE(s.lose->_reviveButton->Object().ActiveSelf());
    EXPECT_FALSE(s.lose->_blackBackground->raycastTarget);
}
} // namespace
} // namespace isle
