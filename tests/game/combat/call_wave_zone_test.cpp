/*
 * Checks the zone from which the player calls the next wave: its requirement signs, its button and
 * the place it moves to. ZoneScene wires a CallWaveZone by hand to a counted army and a
 * stand-alone countdown, so a test sets troops, war and timer as plain values. The usual path is
 * Offer, which shows the signs, checks the troops and activates the zone, then Enter, which brings
 * the player in and waits for the button to settle. A tap reaches the wave only while ReadyToPress
 * holds, and troop counts changed later are taken in by UpdateAndCheckRequirmentsList.
 */
#include "game/combat/call_wave_zone.h"

#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "tests/game/combat/waves_fixture.h"

namespace isle {
namespace {
using namespace waves_test;

// The raw pointers are null until the scene is loaded in the constructor, and point at objects
// created in that scene. `army`, `wave` and the game data are the inputs; tests write to them
// directly.
struct ZoneScene {
    Engine engine;
    CountedArmy army;
    CountdownOnly wave;
    GameController* game = nullptr;
    CallWaveZone* zone = nullptr;
    SceneObject* button = nullptr;
    Animator* pulse = nullptr;
    Collider* playerBody = nullptr;
    Collider* visitor = nullptr;

    // By default wave 0 asks for 3 warriors and gives no archer figure, while wave 1 asks for 2
    // warriors and 1 archer.
    explicit ZoneScene(std::vector<int> first = {3}, std::vector<int> second = {2, 1}) {
        // The builder captures the constructor's arguments by reference, so the scene has to be
        // loaded before the constructor returns, as it is below.
        engine.RegisterScene("Zone", [&](Scene& scene) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            game->Army = &army;
            game->Enemies = &wave;
            SceneObject* root = scene.CreateObject("CallWaveZone");
            root->transform.SetPosition({-2, 0, 3});
            zone = root->AddComponent<CallWaveZone>();
            button = scene.CreateObject("CallWaveButton", &root->transform);
            button->AddComponent<CallWaveButton>()->_callZone = zone;
            pulse = button->AddComponent<Animator>();
            pulse->AddState({.name = "Pulse"});
            zone->_buttonSprite = button->AddComponent<SpriteRenderer>();
            zone->_callWaveButton = button;
            zone->_colliderZone = root->AddComponent<Collider>();
            zone->_colliderZone->isTrigger = true;
            zone->_zoneContour = scene.CreateObject("Contour", &root->transform);
            zone->_zoneFx = scene.CreateObject("Fx", &root->transform);
            // The timer is not a child of the zone, so moving the zone does not carry it along; it
            // starts at z 6 against the zone's 3 and has to be moved separately.
            SceneObject* timer = scene.CreateObject("Timer");
            timer->transform.SetLocalPosition({-2, 3, 6});
            zone->_timerTransform = &timer->transform;
            zone->_firstWaveCounts = first;
            zone->_secondWaveCounts = second;
            zone->_thirdWaveCounts = {4, 2};
            zone->_fourthWaveCounts = {5, 3};
            zone->_fiveWaveCounts = {6, 4};
            zone->_reqPanels[0] = MakePanel(scene, "Warriors", &root->transform);
            zone->_reqPanels[1] = MakePanel(scene, "Archers", &root->transform);
            zone->_reqText = scene.CreateObject("Caption", &root->transform);
            SceneObject* player = scene.CreateObject("Player");
            player->tag = "Player";
            playerBody = player->AddComponent<Collider>();
            // A collider without the "Player" tag, for checking that others are ignored.
            visitor = scene.CreateObject("Warrior")->AddComponent<Collider>();
        });
        engine.LoadScene("Zone");
        engine.Frame(kFrame);
    }
    // What a wave-availability event does.
    void Offer() {
        zone->ShowReqPanels();
        zone->UpdateAndCheckRequirmentsList();
        zone->ActivateCallzone();
    }
    // The wait is longer than the delay after which the button takes its final look, which falls
    // between 0.25 and 0.35 s.
    void Enter() {
        zone->OnTriggerEntered(*playerBody);
        RunFor(engine, 0.35f);
    }
    bool Shown(ResourceRequirementPanel* p) const { return p->Object().ActiveSelf(); }
    // Ready and grey are told apart by the red channel alone: it is exactly 1 only when the button
    // is white.
    bool White() const { return zone->_buttonSprite->color.r == 1; }
};

TEST(CallWaveZone, TheButtonIsReadyOnlyWhenTheArmyHoldsTheWavesTroopsAndNothingRuns) {
    struct Case {
        const char* name;
        int wave, warriors, archers;
        bool war, countdown, ready;
    };
    // The two kinds are checked separately: 99 warriors do not make up for 3 archers where 4 are
    // needed. The war and countdown cases have troops enough, so there the button is held back by
    // the other condition, and the warriors' sign stays up too.
    const Case cases[] = {
        {"wave 0 short of warriors", 0, 2, 0, false, false, false},
        {"wave 0 with the third warrior", 0, 3, 0, false, false, true},
        {"wave 0 during a war", 0, 3, 0, true, false, false},
        {"wave 0 while a countdown runs", 0, 5, 0, false, true, false},
        {"wave 1 without the archer", 1, 2, 0, false, false, false},
        {"wave 1 in full", 1, 2, 1, false, false, true},
        {"wave 4 in full", 4, 6, 4, false, false, true},
        {"a wave of the tide asks for the fifth's troops", 7, 6, 4, false, false, true},
        {"a wave of the tide short of archers", 5, 99, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        // The state has to be set before Offer and Enter, which read it.
        s.game->Data.Wave = c.wave;
        s.army.warriors = c.warriors;
        s.army.archers = c.archers;
        s.game->IsWarActive = c.war;
        s.wave.timer = c.countdown;
        s.Offer();
        s.Enter();
        EXPECT_EQ(s.zone->ReadyToPress(), c.ready);
        EXPECT_EQ(s.White(), c.ready);
        EXPECT_EQ(s.pulse->enabled, c.ready);
        // Met requirements take the signs away; unmet ones keep them up.
        EXPECT_EQ(s.Shown(s.zone->_reqPanels[0]), !c.ready);
    }
}

TEST(CallWaveZone, WaveZeroWithOneFigureShowsOnlyTheWarriorsSignCountingUpToIt) {
    ZoneScene s({3});
    s.army.warriors = 1;
    s.Offer();
    EXPECT_TRUE(s.Shown(s.zone->_reqPanels[0]));
    EXPECT_FALSE(s.Shown(s.zone->_reqPanels[1]));
    EXPECT_EQ(s.zone->_reqPanels[0]->CurrentCount(), 1);
    EXPECT_EQ(s.zone->_reqPanels[0]->TotalCount(), 3);
    // The sign does not follow the army by itself; the update call brings it from 1 to 2.
    s.army.warriors = 2;
    s.zone->UpdateAndCheckRequirmentsList();
    EXPECT_EQ(s.zone->_reqPanels[0]->CurrentCount(), 2);
    EXPECT_FALSE(s.zone->ReadyToPress());
}

TEST(CallWaveZone, EnteringShowsTheButtonAtOnceAndSettlesItsLookAMomentLater) {
    ZoneScene s;
    s.Offer();
    // The warriors arrive after the offer and no update is called, so entering has to count the
    // army afresh.
    s.army.warriors = 3;
    s.zone->OnTriggerEntered(*s.visitor); // not the player
    EXPECT_FALSE(s.button->ActiveSelf());
    s.zone->OnTriggerEntered(*s.playerBody);
    // The button appears and pulses in the same call, but a press is not accepted until its look
    // has settled.
    EXPECT_TRUE(s.button->ActiveSelf());
    EXPECT_TRUE(s.pulse->enabled);
    EXPECT_FALSE(s.zone->ReadyToPress());
    // 0.25 s is still too early; the next 0.1 s brings it to 0.35 s and past the delay.
    RunFor(s.engine, 0.25f);
    EXPECT_FALSE(s.zone->ReadyToPress());
    RunFor(s.engine, 0.1f);
    EXPECT_TRUE(s.zone->ReadyToPress());
    // Leaving hides the button at once, with no frame run in between.
    s.zone->OnTriggerLeft(*s.playerBody);
    EXPECT_FALSE(s.button->ActiveSelf());
    EXPECT_FALSE(s.zone->CallWaveIsShowed());
}

TEST(CallWaveZone, APressCallsTheWaveOnlyWhenReadyAndSwitchesTheZoneOff) {
    ZoneScene s;
    s.Offer();
    // The army is still empty, so the button settles grey and the tap below must change nothing,
    // the zone's collider included.
    s.Enter();
    s.button->GetComponent<CallWaveButton>()->OnTapped(); // grey
    EXPECT_EQ(s.wave.calls, 0);
    EXPECT_TRUE(s.zone->_colliderZone->enabled);

    s.army.warriors = 3;
    // The player is already inside: the update alone makes the button ready, without entering
    // again or waiting.
    s.zone->UpdateAndCheckRequirmentsList();
    s.button->GetComponent<CallWaveButton>()->OnTapped();
    EXPECT_EQ(s.wave.calls, 1);
    EXPECT_FALSE(s.zone->ReadyToPress());
    EXPECT_FALSE(s.zone->_colliderZone->enabled);
    EXPECT_FALSE(s.zone->_zoneContour->ActiveSelf());
    EXPECT_FALSE(s.zone->_zoneFx->ActiveSelf());
    EXPECT_FALSE(s.pulse->enabled);
    RunFor(s.engine, 0.5f);
    // After a press the button is shrunk to nothing rather than deactivated, so it can still
    // receive OnTapped. That second tap must not call the wave again.
    EXPECT_TRUE(s.button->ActiveSelf());
    EXPECT_EQ(s.button->transform.LocalScale(), Vec3{0});
    s.button->GetComponent<CallWaveButton>()->OnTapped();
    EXPECT_EQ(s.wave.calls, 1);
    EXPECT_TRUE(s.zone->ZoneIsActivated); // until the game controller clears it
}

TEST(CallWaveZone, EachActivationPlacesTheZoneAndTheTimerSevenPointTwoFurtherPerWonWave) {
    ZoneScene s;
    // One scene serves all three waves, so the place must be worked out from the starting one.
    // Wave 3 gives 3 + 21.6 = 24.6; adding each step to the last place would give 31.8.
    for (int wave : {0, 1, 3}) {
        SCOPED_TRACE(wave);
        s.game->Data.Wave = wave;
        // While this flag is set ActivateCallzone does not move the zone, so it is cleared before
        // each wave.
        s.zone->ZoneIsActivated = false;
        s.zone->ActivateCallzone();
        const float dz = 7.2f * wave;
        EXPECT_NEAR(s.zone->GetTransform().Position().z, 3 + dz, 1e-4);
        EXPECT_NEAR(s.zone->_timerTransform->LocalPosition().z, 6 + dz, 1e-4);
        EXPECT_FLOAT_EQ(s.zone->GetTransform().Position().x, -2);
    }
    // Already activated: the next event leaves it where it is.
    s.game->Data.Wave = 4;
    // The flag is still set from wave 3, so the zone stays at 24.6 instead of going on to 31.8.
    s.zone->ActivateCallzone();
    EXPECT_NEAR(s.zone->GetTransform().Position().z, 3 + 7.2f * 3, 1e-4);
    // The tide's waves are all called from the fifth wave's place.
    for (int wave : {4, 5, 9}) {
        SCOPED_TRACE(wave);
        s.game->Data.Wave = wave;
        s.zone->ZoneIsActivated = false;
        s.zone->ActivateCallzone();
        EXPECT_NEAR(s.zone->GetTransform().Position().z, 3 + 7.2f * 4, 1e-4);
    }
}
} // namespace
} // namespace isle
