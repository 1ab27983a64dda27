/*
 * Checks which callees the GameController reaches on each war transition, in what order, and what
 * happens to the war flag, the wave count and the saved record. WarScene plugs a recording fake
 * into each hook pointer and loads a scene with two buildings and a site. The fakes append
 * "name.call" lines to one shared log, which a test clears after its setup steps and then compares
 * as a whole, so a missing, extra or swapped call fails. Saved reads the stored record, while
 * gc->Data is the state in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "platform/core/engine.h"
#include "platform/render/particle_effect.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
using Log = std::vector<std::string>;

// One recording fake per callee; all write into one log, so the order across callees shows.
struct Recorder {
    // Borrowed from the scene that owns the log. Note follows it unchecked, so it must be set
    // before the first recorded call.
    Log* log = nullptr;
    std::string name;
    void Note(const std::string& call) const { log->push_back(name + "." + call); }
};

struct FakeWave : Recorder, WaveHooks {
    void StartCountTimer() override { Note("StartCountTimer"); }
    void StartFight() override { Note("StartFight"); }
    void StopFight() override { Note("StopFight"); }
    void ClearArmyAfterDefeat() override { Note("ClearArmyAfterDefeat"); }
    void CancelLastAttack() override { Note("CancelLastAttack"); }
    // Queries return fixed values and leave no line in the log, which keeps the expected lists to
    // commands only.
    bool CountdownRunning() const override { return false; }
};

struct FakeArmy : Recorder, ArmyHooks {
    void StartFight() override { Note("StartFight"); }
    void StopFight() override { Note("StopFight"); }
    void ClearArmyAfterDefeat() override { Note("ClearArmyAfterDefeat"); }
    int WarriorCount() const override { return 0; }
    int ArcherCount() const override { return 0; }
    int TowerCount() const override { return 0; }
    int WallCount() const override { return 0; }
};

struct FakePlayer : Recorder, PlayerHooks {
    // Movement is swallowed without a log line, because the expected lists cover only the
    // transitions.
    void StartMovePlayer() override {}
    void MovePlayer(Vec3) override {}
    void FinishMovePlayer() override {}
    void StartFight() override { Note("StartFight"); }
    void StopFight() override { Note("StopFight"); }
    void RestoreAfterDeath() override { Note("RestoreAfterDeath"); }
};

struct FakeCamera : Recorder, CameraHooks {
    // The argument becomes the logged name: true gives "Camera.Fight" and false gives
    // "Camera.Play".
    void ShowFightView(bool fight) override { Note(fight ? "Fight" : "Play"); }
};

struct FakeLosePanel : Recorder, LosePanelHooks {
    void ShowLosePanel() override { Note("ShowLosePanel"); }
};

struct FakeScreen : Recorder, ScreenHooks {
    // The delay is cut to whole seconds, so 0.9 would be logged as 0 just like no delay at all.
    void HideBlackCurtain(float delay) override { Note("HideBlackCurtain " + std::to_string(int(delay))); }
};

struct FakeIsland : Recorder, IslandHooks {
    void CheckIslandCellsToEnableOpenMode() override { Note("CheckIslandCellsToEnableOpenMode"); }
    void SaveData() override { Note("SaveData"); }
};

struct FakeCallZone : Recorder, CallZoneHooks {
    void ShowReqPanels() override { Note("ShowReqPanels"); }
    void UpdateAndCheckRequirmentsList() override { Note("UpdateAndCheckRequirmentsList"); }
    void ActivateCallzone() override { Note("ActivateCallzone"); }
    void SetZoneIsActivated(bool on) override { Note(on ? "ZoneIsActivated=true" : "ZoneIsActivated=false"); }
};

// A component in the scene, unlike the plain fakes above: WarScene gives the controller no pointer
// to it, so the controller has to reach it by itself.
class FakeBuilding : public ComponentOf<FakeBuilding>, public ConversionBuildingHooks {
public:
    Recorder rec;
    void DisableBuildingOnWar() override { rec.Note("DisableBuildingOnWar"); }
    void EnableBuildingAfterWar() override { rec.Note("EnableBuildingAfterWar"); }
    void PauseProduceProccess() override { rec.Note("PauseProduceProccess"); }
    void ContinueProduceProccess() override { rec.Note("ContinueProduceProccess"); }
};

class FakeSite : public ComponentOf<FakeSite>, public BuildingProccessHooks {
public:
    Recorder rec;
    void CheckToLaunchBuildingProccess() override { rec.Note("CheckToLaunchBuildingProccess"); }
};

// The controller with a fake for every callee, two conversion buildings and a site.
struct WarScene {
    Engine engine;
    Log log;
    GameController* gc = nullptr;
    FakeWave wave;
    FakeArmy army;
    FakePlayer player;
    FakeCamera camera;
    FakeLosePanel lose;
    FakeScreen screen;
    FakeIsland island;
    FakeCallZone zone;
    ParticleEffect* winFx = nullptr;

    WarScene() {
        // Assigns only the Recorder part of a fake, through the base reference. This runs before
        // the scene is loaded, so calls made during loading already have a log to go to.
        const auto name = [this](Recorder& r, const char* n) { r = {&log, n}; };
        name(wave, "Enemies");
        name(army, "Army");
        name(player, "Player");
        name(camera, "Camera");
        name(lose, "LosePanel");
        name(screen, "GameUI");
        name(island, "Ground");
        name(zone, "CallZone");
        engine.RegisterScene("Island", [this](Scene& scene) {
            gc = scene.CreateObject("GameController")->AddComponent<GameController>();
            gc->Enemies = &wave;
            gc->Army = &army;
            gc->ControlledPlayer = &player;
            gc->Camera = &camera;
            gc->LosePanel = &lose;
            gc->Screen = &screen;
            gc->Island = &island;
            gc->CallZone = &zone;
            winFx = scene.CreateObject("WinFx")->AddComponent<ParticleEffect>();
            gc->_winFx = winFx;
            // The expected lists name sawmill before barracks, the order in which they are created
            // here. Swapping the two names means changing those lists.
            for (const char* name : {"sawmill", "barracks"})
                scene.CreateObject(name)->AddComponent<FakeBuilding>()->rec = {&log, name};
            scene.CreateObject("site")->AddComponent<FakeSite>()->rec = {&log, "site"};
        });
        engine.LoadScene("Island");
        engine.Frame(kFrame);
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 0.45 s is 27 frames and 0.1 s is 6.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
    // Goes through the storage instead of gc->Data, so a value changed in memory but not yet saved
    // does not show up here.
    PlayerData Saved() { return Load(engine.GetStorage().Files(), "GameController", PlayerData{}); }
};

TEST(WarTransitions, EachTransitionReachesItsCalleesInTheirOrder) {
    struct Case {
        const char* name;
        void (GameController::*transition)();
        Log expected;
    };
    const Case cases[] = {
        {"StartWar",
         &GameController::StartWar,
         {"Enemies.StartFight", "Army.StartFight", "Player.StartFight", "Camera.Fight",
          "sawmill.DisableBuildingOnWar", "barracks.DisableBuildingOnWar"}},
        {"DefeatWar",
         &GameController::DefeatWar,
         {"Army.StopFight", "LosePanel.ShowLosePanel", "Player.StopFight", "Camera.Play",
          "sawmill.PauseProduceProccess", "barracks.PauseProduceProccess"}},
        {"FinishWar",
         &GameController::FinishWar,
         {"Enemies.StopFight", "Army.StopFight", "Player.StopFight", "Camera.Play"}},
        {"ReturnToNormalGame",
         &GameController::ReturnToNormalGame,
         {"sawmill.EnableBuildingAfterWar", "barracks.EnableBuildingAfterWar",
          "site.CheckToLaunchBuildingProccess", "CallZone.ZoneIsActivated=false",
          "Ground.CheckIslandCellsToEnableOpenMode", "Ground.SaveData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarScene s;
        // The other three transitions are tried from a running war, while StartWar itself is tried
        // from peace.
        if (c.transition != &GameController::StartWar) s.gc->StartWar();
        s.log.clear();
        (s.gc->*c.transition)();
        EXPECT_EQ(s.log, c.expected);
    }
}

TEST(WarTransitions, AWarEndsOnceEitherWayAndNeverOutsideAWar) {
    using Step = void (GameController::*)();
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Log expected; // after the first step
    };
    // The calls of a single defeat. In the cases that go on with a second ending, that ending must
    // add nothing to them.
    const Log lost{"Army.StopFight", "LosePanel.ShowLosePanel",      "Player.StopFight",
                   "Camera.Play",    "sawmill.PauseProduceProccess", "barracks.PauseProduceProccess"};
    const Log won{"Enemies.StopFight", "Army.StopFight", "Player.StopFight", "Camera.Play"};
    const Case cases[] = {
        {"lost, then the last raider falls",
         {&GameController::StartWar, &GameController::DefeatWar, &GameController::FinishWar},
         lost},
        {"won, then the character falls",
         {&GameController::StartWar, &GameController::FinishWar, &GameController::DefeatWar},
         won},
        {"lost twice",
         {&GameController::StartWar, &GameController::DefeatWar, &GameController::DefeatWar},
         lost},
        {"no war", {&GameController::DefeatWar, &GameController::FinishWar}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WarScene s;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            (s.gc->*c.steps[i])();
            // Only an opening StartWar is dropped from the log. The "no war" case starts with
            // DefeatWar and keeps everything, so both of its calls, and the loading before them,
            // must leave the log empty.
            if (i == 0 && c.steps[0] == &GameController::StartWar) s.log.clear();
        }
        EXPECT_EQ(s.log, c.expected);
        // Fails if the win effect plays in a case that was not won. It does not demand the effect
        // after a win; the next test does that.
        EXPECT_FALSE(s.winFx->IsPlaying() && c.expected != won);
    }
    // The next war can end again.
    WarScene s;
    s.gc->StartWar();
    s.gc->DefeatWar();
    s.gc->ReviveToNormalGameDelay();
    // Longer than the half second the revive waits, so the first war is fully over before the
    // second one starts.
    s.Run(0.6f);
    s.gc->StartWar();
    s.log.clear();
    s.gc->FinishWar();
    EXPECT_EQ(s.log, won);
}

TEST(WarTransitions, TheWarFlagStaysUpWhileAPanelIsShownAndOnlyLeavingTheWinPanelCountsTheWave) {
    WarScene s;
    s.gc->StartWar();
    EXPECT_TRUE(s.gc->IsWarActive);
    s.gc->FinishWar();
    // FinishWar alone neither lowers the flag nor counts the wave; both wait for
    // ReturnToNormalGame.
    EXPECT_TRUE(s.gc->IsWarActive);
    EXPECT_EQ(s.gc->Data.Wave, 0);
    EXPECT_TRUE(s.winFx->IsPlaying());

    s.gc->Data.ResourceCountList[0] = 7; // the chest's prizes
    s.gc->ReturnToNormalGame();
    EXPECT_FALSE(s.gc->IsWarActive);
    EXPECT_EQ(s.gc->Data.Wave, 1);
    // Saved at once, with the prizes.
    EXPECT_EQ(s.Saved().Wave, 1);
    EXPECT_EQ(s.Saved().ResourceCountList[0], 7);

    s.gc->StartWar();
    s.gc->DefeatWar();
    EXPECT_TRUE(s.gc->IsWarActive);
}

TEST(WarTransitions, NoPeriodicSaveDuringAWarOrWhileItsPanelIsUp) {
    WarScene s;
    s.gc->StartWar();
    // A marker that exists only in memory: if any save got through during the war, the stored
    // record would show this 9.
    s.gc->Data.ResourceCountList[2] = 9;
    s.Run(11); // two periodic saves come and go
    EXPECT_NE(s.Saved().ResourceCountList[2], 9);
    s.gc->DefeatWar();
    s.Run(5);
    EXPECT_NE(s.Saved().ResourceCountList[2], 9);
    // Exactly one pending invocation: none would mean that the periodic save had stopped for good,
    // two that it had been armed twice.
    EXPECT_EQ(s.engine.Invocations().List().size(), 1u); // the chain still re-arms
}

TEST(WarTransitions, TheReviveReloadsTheLastSaveHalfASecondLaterAndOffersTheSameWaveAgain) {
    WarScene s;
    // Slot 0 is saved as 3 and raised to 40 in the war, and slot 1 goes from 0 to 5 without a
    // save. After the reload they must read 3 and 0 again.
    s.gc->Data.ResourceCountList[0] = 3;
    s.gc->SaveData();
    s.gc->StartWar();
    s.gc->Data.ResourceCountList[0] = 40; // gathered during the war: lost with it
    s.gc->Data.ResourceCountList[1] = 5;
    s.gc->DefeatWar();
    s.log.clear();

    s.gc->ReviveToNormalGameDelay();
    // 27 frames, just short of the 30 that make half a second. The 6 frames run further down pass
    // that mark, so the revive must fall between the two checks.
    s.Run(0.45f);
    EXPECT_TRUE(s.log.empty());
    EXPECT_TRUE(s.gc->IsWarActive);
    s.Run(0.1f);
    // Each building is enabled and resumed before the next one is touched. The armies are cleared
    // before the player is restored, and the curtain is lifted last, after the call zone is ready.
    EXPECT_EQ(s.log,
              (Log{"sawmill.EnableBuildingAfterWar", "sawmill.ContinueProduceProccess",
                   "barracks.EnableBuildingAfterWar", "barracks.ContinueProduceProccess",
                   "Enemies.ClearArmyAfterDefeat", "Enemies.CancelLastAttack", "Army.ClearArmyAfterDefeat",
                   "Player.RestoreAfterDeath", "CallZone.ZoneIsActivated=false", "CallZone.ShowReqPanels",
                   "CallZone.UpdateAndCheckRequirmentsList", "CallZone.ActivateCallzone",
                   "GameUI.HideBlackCurtain 0"}));
    EXPECT_FALSE(s.gc->IsWarActive);
    EXPECT_EQ(s.gc->Data.ResourceCountList[0], 3);
    EXPECT_EQ(s.gc->Data.ResourceCountList[1], 0);
    // A lost wave is not counted, so the same one is offered again.
    EXPECT_EQ(s.gc->Data.Wave, 0);
}
} // namespace
} // namespace isle
