/*
 * Drives the enemy controller through whole waves on a small scene: the call that puts raiders on
 * their rafts and starts the countdown, the docking that begins the war, then the win or the
 * defeat and revive. Each test builds a WaveScene for a wave number, calls StartCountTimer and
 * lets engine time pass. Deaths are reported by hand through EnemyIsDead instead of being fought
 * out, so the moment of a win is exact. A war exists only once the countdown has run out, so tests
 * that report deaths first run past it. Results are read from the controller's living and dead
 * lists, the chests, the rafts and the saved ground data.
 */
#include "game/combat/enemy_controller.h"

#include <gtest/gtest.h>

#include "game/combat/reward_chest.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "tests/game/combat/waves_fixture.h"

namespace isle {
namespace {
using namespace waves_test;

// The controller with two cells for wave 0 and one for each later wave, a chest per wave,
// the countdown panel and an army of a given size.
struct WaveScene {
    Engine engine;
    CountedArmy army;
    GameController* game = nullptr;
    GroundController* ground = nullptr;
    EnemyController* enemies = nullptr;
    WaveTimerCanvas* timer = nullptr;
    // Indexed by wave, 0 to 3; waves after the fourth share the last one.
    std::vector<RewardChest*> chests;

    explicit WaveScene(int wave = 0) {
        engine.RegisterScene("Waves", [&](Scene& scene) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            // The army is a member whose counts the tests fill in after construction, before
            // StartCountTimer reads them to size the wave.
            game->Army = &army;
            ground = scene.CreateObject("GroundController")->AddComponent<GroundController>();
            game->Island = ground;
            SceneObject* enemy = scene.CreateTemplate("Enemy");
            enemy->tag = "Enemy";
            enemy->AddComponent<Soldier>()->IsEnemy = true;
            SceneObject* root = scene.CreateObject("EnemyController");
            enemies = root->AddComponent<EnemyController>();
            game->Enemies = enemies;
            enemies->_enemyPrefab = enemy;
            // Seconds of countdown by wave. The values differ so that a wait shows which one was
            // taken: wave 0 is at war after 4 s, wave 1 after 5, and wave 5, beyond the table,
            // after the last value, 7.
            enemies->_timerValues = {4, 5, 6, 7};
            timer = scene.CreateObject("WaveTimer")->AddComponent<WaveTimerCanvas>();
            timer->_enemyController = enemies;
            enemies->_waveTimer = timer;
            const auto cell = [&](const char* name, Vec3 dock) {
                SceneObject* o = scene.CreateObject(name);
                o->transform.SetPosition(dock);
                auto* g = o->AddComponent<GroundCell>();
                // Created before the parts below so that it is the raft's first child, which is
                // where the raiders are placed.
                scene.CreateObject("Deck", &o->transform);
                for (SceneObject** part : {&g->_islandCell, &g->_resourceContainer, &g->_islandMeshBlocker,
                                           &g->_takeResourceZone, &g->_resourcePanel})
                    *part = scene.CreateObject("Part", &o->transform);
                g->_baseReqPanel = MakePanel(scene, "Panel", &g->_resourcePanel->transform);
                // The order of creation is the index in the saved data: Raft0a is 0, Raft0b 1,
                // Raft1 2, Raft2 3 and Raft3 4. A new raft put in between would shift the
                // CellIsOpen checks further down.
                ground->GroundCellsList.push_back(g);
                return o;
            };
            enemies->_firstWaveIslandCells = {cell("Raft0a", {-5, 0, 25}), cell("Raft0b", {5, 0, 25})};
            enemies->_secondWaveIslandCells = {cell("Raft1", {0, 0, 35})};
            enemies->_thirdWaveIslandCells = {cell("Raft2", {0, 0, 45})};
            enemies->_fourthWaveIslandCells = {cell("Raft3", {0, 0, 55})};
            for (int i = 0; i < 4; ++i) {
                SceneObject* chest = scene.CreateObject("Chest");
                chest->SetActive(false);
                chests.push_back(chest->AddComponent<RewardChest>());
            }
            enemies->_rewardChests = chests;
        });
        engine.LoadScene("Waves");
        // The game pointer is filled in by the lambda above while the scene loads, so the wave
        // can't be set any earlier.
        game->Data.Wave = wave;
        RunFor(engine, 0.6f);
    }
    SceneObject* Cell(const char* name) { return engine.GetScene().FindObject(name); }
};

TEST(EnemyController, TheWavesSizeAndStrengthFollowTheWaveAndTheArmy) {
    struct Case {
        int wave, warriors, archers, towers, walls;
        size_t enemies;
        float health;
    };
    // The size is the larger of the army's count and a minimum that grows by 3 a wave. Wave 3 with
    // 8 warriors, 4 archers, 1 tower and 2 walls gives 8 + 4 + 2 + 2 = 16 against a minimum of 12;
    // wave 5 with no army gives 18. Health is 1 plus 2.2 for each wave before it, so wave 5 has 1
    // + 11 = 12.
    const Case cases[] = {
        {0, 2, 1, 1, 0, 5, 1},    // each tower counts twice
        {2, 0, 0, 0, 0, 9, 5.4f}, // the wave's minimum
        {1, 1, 0, 0, 0, 6, 3.2f},
        {3, 8, 4, 1, 2, 16, 7.6f},
        // The tide carries both rules on.
        {5, 0, 0, 0, 0, 18, 12},
        {6, 10, 6, 1, 3, 21, 14.2f},
        {7, 14, 8, 1, 3, 27, 16.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        WaveScene s(c.wave);
        s.army.warriors = c.warriors;
        s.army.archers = c.archers;
        s.army.towers = c.towers;
        s.army.walls = c.walls;
        s.enemies->StartCountTimer();
        // Checked with no frame run in between: the raiders exist as soon as the call returns.
        ASSERT_EQ(s.enemies->CurrentEnemyList().size(), c.enemies);
        for (const Ref<Soldier>& enemy : s.enemies->CurrentEnemyList()) {
            EXPECT_NEAR(enemy->Health, c.health, 1e-4f);
            // Local to the deck, so the spread of 3 either way holds wherever the raft is on its
            // way.
            const Vec3 at = enemy->GetTransform().LocalPosition();
            EXPECT_LE(std::abs(at.x), 3);
            EXPECT_LE(std::abs(at.z), 3);
            // They stand on one of the wave's cells, on its first child.
            EXPECT_EQ(enemy->GetTransform().Parent()->Object().name, "Deck");
        }
        // Waves 5, 6 and 7 have no chest of their own and show the fourth one.
        EXPECT_TRUE(s.chests[std::min(c.wave, 3)]->Object().ActiveSelf());
        EXPECT_TRUE(s.enemies->IsTimerActivated);
        // A second call while the countdown runs changes nothing.
        s.enemies->StartCountTimer();
        EXPECT_EQ(s.enemies->CurrentEnemyList().size(), c.enemies);
    }
}

TEST(EnemyController, TheWavesCellsSailInFromAHundredOutAndDockWhenTheCountdownEnds) {
    WaveScene s(0);
    s.enemies->StartCountTimer();
    SceneObject* a = s.Cell("Raft0a");
    SceneObject* b = s.Cell("Raft0b");
    // Docked at 25, it starts 100 further out at 125.
    EXPECT_NEAR(a->transform.Position().z, 125, 0.1f);
    EXPECT_TRUE(a->GetComponent<GroundCell>()->Data.IsOpen);
    EXPECT_FALSE(s.Cell("Raft1")->GetComponent<GroundCell>()->Data.IsOpen); // not this wave's
    RunFor(s.engine, 2);
    // Half of the 4 s countdown covers half of the 100 units: 125 - 50 = 75.
    EXPECT_NEAR(a->transform.Position().z, 75, 1);
    EXPECT_FALSE(s.game->IsWarActive);
    // Frame by frame to the end of the countdown: docked the frame the war starts.
    while (!s.game->IsWarActive)
        s.engine.Frame(kFrame);
    // Compared exactly, since a raft that stopped a fraction short would leave its land off the
    // dock for good.
    EXPECT_EQ(a->transform.Position(), (Vec3{-5, 0, 25}));
    EXPECT_EQ(b->transform.Position(), (Vec3{5, 0, 25}));
    EXPECT_FALSE(s.enemies->IsTimerActivated);
    for (const Ref<Soldier>& enemy : s.enemies->CurrentEnemyList())
        EXPECT_EQ(enemy->GetTransform().Parent(), nullptr); // stepped off to fight
}

TEST(EnemyController, TheWarIsWonASecondAfterTheLastEnemyFellAndTheWavesChestOpens) {
    WaveScene s(1);
    s.enemies->StartCountTimer();
    RunFor(s.engine, 5.1f);
    ASSERT_TRUE(s.game->IsWarActive);
    // A copy, because the win empties the controller's own lists. The references still tell
    // whether a raider is out of the pool, which the end of the test needs.
    const std::vector<Ref<Soldier>> wave = s.enemies->CurrentEnemyList();
    for (size_t i = 0; i + 1 < wave.size(); ++i)
        s.enemies->EnemyIsDead(*wave[i]);
    // If a repeated report were counted, the dead would equal the wave's size and the war would be
    // won with one raider still standing.
    s.enemies->EnemyIsDead(*wave[0]); // reported twice
    EXPECT_EQ(s.enemies->DeadEnemyList().size(), wave.size() - 1);
    // Twice the one second that a win takes, so a win wrongly on its way would show here.
    RunFor(s.engine, 2);
    EXPECT_FALSE(s.chests[1]->IsOpened());

    s.enemies->EnemyIsDead(*wave.back());
    // With the next run this brackets the delay: closed at 0.95 s after the last death, open at
    // 1.05 s.
    RunFor(s.engine, 0.95f);
    EXPECT_FALSE(s.chests[1]->IsOpened());
    RunFor(s.engine, 0.1f);
    EXPECT_TRUE(s.chests[1]->IsOpened());
    EXPECT_TRUE(s.enemies->CurrentEnemyList().empty());
    EXPECT_TRUE(s.enemies->DeadEnemyList().empty());
    EXPECT_TRUE(s.game->IsWarActive); // until the win panel is left
    // The fallen sink and go back to the pool.
    const float y = wave[0]->GetTransform().Position().y;
    // The height was read just after the win. About 6 s later the body is 2 lower and still in the
    // scene, and 0.15 s after that it is gone, along with the rest of the wave, whatever the order
    // in which they were reported.
    RunFor(s.engine, 6.02f);
    ASSERT_TRUE(wave[0]);
    EXPECT_NEAR(wave[0]->GetTransform().Position().y, y - 2, 0.01f);
    RunFor(s.engine, 0.15f);
    for (const Ref<Soldier>& enemy : wave)
        EXPECT_FALSE(enemy);
    // After the win the cells stay open.
    EXPECT_TRUE(s.Cell("Raft1")->GetComponent<GroundCell>()->Data.IsOpen);
}

TEST(EnemyController, AWaveLostBeforeItsLastRaiderFellStaysLostAndItsChestComesBackClosed) {
    WaveScene s(0);
    s.enemies->StartCountTimer();
    RunFor(s.engine, 4.1f);
    ASSERT_TRUE(s.game->IsWarActive);
    const std::vector<Ref<Soldier>> wave = s.enemies->CurrentEnemyList();
    for (size_t i = 0; i + 1 < wave.size(); ++i)
        s.enemies->EnemyIsDead(*wave[i]);
    s.game->DefeatWar(); // the character fell first
    s.enemies->EnemyIsDead(*wave.back());
    // Longer than the second between the last death and a win, so a win started by that late
    // report would have opened the chest by now.
    RunFor(s.engine, 1.2f);
    EXPECT_FALSE(s.chests[0]->IsOpened()) << "no win under the lose panel";
    // The log shows that the fight was stopped once, by the defeat, and that no win called on the
    // army after it.
    EXPECT_EQ(s.army.calls, (std::vector<std::string>{"StartFight", "StopFight"}));
    EXPECT_EQ(s.game->Data.Wave, 0);

    s.game->ReviveToNormalGameDelay();
    RunFor(s.engine, 0.6f);
    s.chests[0]->OpenChest(); // left open, as an earlier call may have left it
    s.enemies->StartCountTimer();
    EXPECT_TRUE(s.chests[0]->Object().ActiveSelf());
    EXPECT_FALSE(s.chests[0]->IsOpened());
    EXPECT_FALSE(s.chests[0]->IsTaken());
}

TEST(EnemyController, ATideWaveSailsOnTheFourthWavesLandAndALostOneLeavesItDocked) {
    WaveScene s(5);
    SceneObject* raft = s.Cell("Raft3");
    GroundCell* cell = raft->GetComponent<GroundCell>();
    // Marks the raft as the player's land before the wave is called; the checks after the defeat
    // depend on it.
    cell->OpenEnemyCell(); // land since the fourth wave was won
    RewardChest* chest = s.chests[3];
    // Leaves the chest as a won fourth wave would, opened and hidden, so the new call has to both
    // show and close it.
    chest->Object().SetActive(true);
    chest->OpenChest();
    chest->Object().SetActive(false);

    s.enemies->StartCountTimer();
    // Land already docked at 55 goes back out to 155 and sails in again.
    EXPECT_NEAR(raft->transform.Position().z, 155, 0.1f);
    EXPECT_TRUE(cell->Data.IsOpen);
    EXPECT_TRUE(chest->Object().ActiveSelf());
    EXPECT_FALSE(chest->IsOpened());
    for (const Ref<Soldier>& enemy : s.enemies->CurrentEnemyList())
        EXPECT_EQ(&enemy->GetTransform().Parent()->Parent()->Object(), raft);
    // The last countdown of the table.
    RunFor(s.engine, 6.9f);
    EXPECT_FALSE(s.game->IsWarActive);
    RunFor(s.engine, 0.2f);
    ASSERT_TRUE(s.game->IsWarActive);
    EXPECT_EQ(raft->transform.Position(), (Vec3{0, 0, 55}));

    s.game->DefeatWar();
    s.game->ReviveToNormalGameDelay();
    RunFor(s.engine, 0.6f);
    EXPECT_TRUE(s.enemies->CurrentEnemyList().empty());
    EXPECT_FALSE(chest->Object().ActiveSelf());
    // Unlike the rafts of a lost first wave, which close again, this one was open before the call
    // and so stays open, both live and in the save.
    EXPECT_TRUE(cell->Data.IsOpen);
    const GroundCellsData saved = Load(s.engine.GetStorage().Files(), "GroundController", GroundCellsData{});
    EXPECT_TRUE(saved.CellIsOpen[4]);
    EXPECT_FALSE(saved.CellIsOpen[0]); // the first wave's rafts were never won here
}

TEST(EnemyController, AfterALostWaveAndTheReviveNoEnemyIsLeftAndTheCellsAreClosedAndSaved) {
    WaveScene s(0);
    s.enemies->StartCountTimer();
    RunFor(s.engine, 4.1f);
    const std::vector<Ref<Soldier>> wave = s.enemies->CurrentEnemyList();
    // One raider is dead and the others alive when the war is lost, so the revive has to clear
    // both lists.
    s.enemies->EnemyIsDead(*wave[0]);
    s.game->DefeatWar();
    s.game->ReviveToNormalGameDelay();
    RunFor(s.engine, 0.6f);
    EXPECT_TRUE(s.enemies->CurrentEnemyList().empty());
    EXPECT_TRUE(s.enemies->DeadEnemyList().empty());
    for (const Ref<Soldier>& enemy : wave)
        EXPECT_FALSE(enemy);
    EXPECT_FALSE(s.chests[0]->Object().ActiveSelf());
    // The save is checked as well as the live cells: a raft closed only in memory would come back
    // as land at the next launch.
    const GroundCellsData saved = Load(s.engine.GetStorage().Files(), "GroundController", GroundCellsData{});
    EXPECT_FALSE(saved.CellIsOpen[0]);
    EXPECT_FALSE(saved.CellIsOpen[1]);
    EXPECT_FALSE(s.Cell("Raft0a")->GetComponent<GroundCell>()->Data.IsOpen);
    EXPECT_EQ(s.army.calls, (std::vector<std::string>{"StartFight", "StopFight", "ClearArmyAfterDefeat"}));
}
} // namespace
} // namespace isle
