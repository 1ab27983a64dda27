#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot.h"
#include "app/bot_choice.h"
#include "content/scenes.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/university.h"
#include "game/combat/army_controller.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/defense_building.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/soldier.h"
#include "game/combat/wave_lose_panel.h"
#include "game/combat/wave_win_panel.h"
#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/island/resource_requirement_panel.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/render/text3d.h"
#include "tests/support/temp_folder.h"

// A tower or wall that falls in a war: its site comes back from zero once the war is over,
// won or lost and revived, and not before. On the real island, in test mode.
namespace isle {
namespace {
using testing::TempFolder;
using RT = ResourceType;

struct WarIsland {
    Engine engine;
    GameController* game = nullptr;
    explicit WarIsland(const std::string& folder) {
        engine.GetStorage().Open(folder);
        engine.GetStorage().Prefs().SetInts({{"Tutorial", 1}, {"TutorialNumber", 32}});
        content::RegisterScenes(engine, {.resetData = true, .testMode = true});
        engine.LoadScene(content::kGameScene);
        game = GameController::Instance;
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i)
            engine.Frame(1.0f / 60.0f);
    }
    template <class Done> bool RunUntil(Done done, float limit) {
        for (int i = 0, n = static_cast<int>(limit * 60); i < n && !done(); ++i)
            engine.Frame(1.0f / 60.0f);
        return done();
    }
    DefenseBuilding* Defense(const std::string& id) {
        for (DefenseBuilding* d : engine.GetScene().FindAll<DefenseBuilding>())
            if (d->BuildingIdentifier == id) return d;
        return nullptr;
    }
    void OpenCell(const std::string& name) {
        for (GroundCell* cell : GroundController::Instance->GroundCellsList)
            if (cell->Object().name == name) cell->OpenEnemyCell();
    }
    // Far enough for the tower and the first wall: wave 3, the rafts of the
    // waves won as land, their cells, the brickworks and the university open on theirs, and what the two
    // sites take at hand.
    void ReachWaveThree() {
        Run(1.5f);
        game->Data.Wave = 3;
        for (RT type : {RT::Brick, RT::Plank, RT::Stone, RT::Iron})
            game->Data.ResourceCountList[Index(type)] = 20;
        for (const char* cell : {"Cell 0,2", "Cell 0,3", "Cell 0,4", "Cell -1,2", "Cell 2,1", "Cell -2,1"})
            OpenCell(cell);
        for (ConversionBuilding* b : engine.GetScene().FindAll<ConversionBuilding>())
            if (b->BuildingIdentifier == "brickworks") b->OpenBuilding();
        for (University* u : engine.GetScene().FindAll<University>())
            u->OpenBuilding();
        Run(1.5f);
        game->CheckToOpenNextBuildings();
    }
    // The called wave has landed: every raider falls at once, and the win panel is left.
    void WinTheWar() {
        const std::vector<Ref<Soldier>> enemies = EnemyController::Instance->CurrentEnemyList();
        for (const Ref<Soldier>& enemy : enemies)
            if (enemy) enemy->GetDamage(1e6f, enemy->GetTransform().Position(), true);
        Run(1.5f);
    }
    // Paid in full at its site, as the player does.
    void BuildAtSite(BuildingProccess& site) {
        site.StartGettingResourcesFromPlayer();
        Run(0.3f);
        site.StopGettingResourcesFromPlayer();
    }
};

bool AllZero(const std::vector<int>& counts) {
    for (int c : counts)
        if (c != 0) return false;
    return true;
}

TEST(FallenDefenseScenario, TheSiteOfWhatFellComesBackFromZeroOnceTheWarIsOverAndNotBefore) {
    struct Case {
        const char* name;
        bool won;
        const char* fallen;
        const char* standing;
    };
    const Case cases[] = {
        {"tower falls, war won", true, "defensetower1", "defensewall1"},
        {"tower falls, war lost and revived", false, "defensetower1", "defensewall1"},
        {"wall falls, war won", true, "defensewall1", "defensetower1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        WarIsland island(temp.Path());
        GameController& game = *island.game;
        island.ReachWaveThree();

        DefenseBuilding* fallen = island.Defense(c.fallen);
        DefenseBuilding* standing = island.Defense(c.standing);
        ASSERT_TRUE(fallen && standing);
        BuildingProccess& fallenSite = *fallen->_buildingProccess;
        BuildingProccess& standingSite = *standing->_buildingProccess;
        ASSERT_TRUE(fallenSite.IsOffered());
        ASSERT_TRUE(standingSite.IsOffered());
        island.BuildAtSite(fallenSite);
        island.BuildAtSite(standingSite);
        ASSERT_TRUE(fallen->IsOpen() && standing->IsOpen());
        ASSERT_FALSE(AllZero(fallenSite.CurrentCounts()));
        island.Run(0.5f);

        EnemyController::Instance->StartCountTimer();
        ASSERT_TRUE(island.RunUntil([&] { return game.IsWarActive; }, 120));
        fallen->GetDamage(1e6f, fallen->GetTransform().Position());
        ASSERT_FALSE(fallen->IsOpen());
        // Nothing during the war brings it back, not even a re-check of the sites.
        game.CheckToOpenNextBuildings();
        island.Run(0.5f);
        EXPECT_TRUE(fallenSite.IsDone());
        EXPECT_FALSE(fallenSite.IsOffered());

        if (c.won) {
            island.WinTheWar();
            // The win panel is up: still the war.
            ASSERT_TRUE(game.IsWarActive);
            EXPECT_FALSE(fallenSite.IsOffered());
            WaveWinPanel::Instance->ShowWinPanel();
            WaveWinPanel::Instance->GetButtonClick();
            ASSERT_EQ(game.Data.Wave, 4);
        } else {
            Player::Instance->GetDamage(1e6f);
            ASSERT_TRUE(WaveLosePanel::Instance->AwaitsRevive());
            island.Run(0.2f);
            EXPECT_FALSE(fallenSite.IsOffered());
            WaveLosePanel::Instance->ReviveButtonClick();
            // The revive reloads under the curtain; the site is still done until then.
            island.Run(0.2f);
            EXPECT_FALSE(fallenSite.IsOffered());
            ASSERT_TRUE(island.RunUntil([&] { return !game.IsWarActive; }, 2));
            ASSERT_EQ(game.Data.Wave, 3);
        }
        island.Run(0.5f);

        EXPECT_FALSE(fallenSite.IsDone());
        EXPECT_TRUE(fallenSite.IsOffered());
        EXPECT_TRUE(AllZero(fallenSite.CurrentCounts()));
        EXPECT_EQ(fallenSite.RequirementPanels()[0]->_currentCountText->text, "0");
        EXPECT_EQ(fallenSite._resourcePanel->transform.LocalScale(), Vec3{1});
        EXPECT_FALSE(fallen->IsOpen()) << "the site offers it; it is not built by itself";
        ASSERT_TRUE(standing->IsOpen());
        EXPECT_TRUE(standingSite.IsDone());
        EXPECT_FALSE(standingSite.IsOffered());

        // It is built again the ordinary way.
        island.BuildAtSite(fallenSite);
        EXPECT_TRUE(fallen->IsOpen());
        EXPECT_TRUE(fallenSite.IsDone());
    }
}

// In the tide the full player builds what fell again before it calls the next wave, though
// the troops the call asks for already stand.
TEST(FallenDefenseScenario, InTheTideTheFullBotBuildsAFallenTowerAgainBeforeTheNextCall) {
    TempFolder temp;
    WarIsland island(temp.Path());
    GameController& game = *island.game;
    island.ReachWaveThree();
    DefenseBuilding* tower = island.Defense("defensetower1");
    ASSERT_TRUE(tower);
    island.BuildAtSite(*tower->_buildingProccess);
    ASSERT_TRUE(tower->IsOpen());
    EnemyController::Instance->StartCountTimer();
    ASSERT_TRUE(island.RunUntil([&] { return game.IsWarActive; }, 120));
    tower->GetDamage(1e6f, tower->GetTransform().Position());
    island.WinTheWar();
    WaveWinPanel::Instance->ShowWinPanel();
    WaveWinPanel::Instance->GetButtonClick();
    ASSERT_EQ(game.Data.Wave, 4);
    ASSERT_TRUE(tower->_buildingProccess->IsOffered());

    const CallWaveZone& zone = *CallWaveZone::Instance;
    for (RT troop : {RT::Warrior, RT::Archer})
        for (int i = 0; i < zone.RequiredTroops(4, troop); ++i)
            ArmyController::Instance->CreateWarrior(troop, {4, 0, 1});
    for (RT type : {RT::Brick, RT::Plank, RT::Stone})
        game.Data.ResourceCountList[Index(type)] = 20;
    app::Bot bot(app::MakeBotGoals(island.engine, "war", 7, app::BotStyle::Full));
    bool openWhenCalled = false;
    const bool called = island.RunUntil(
        [&] {
            bot.Feed(island.engine);
            openWhenCalled = tower->IsOpen();
            return EnemyController::Instance->IsTimerActivated;
        },
        240);
    ASSERT_TRUE(called) << "the tide's fifth wave was never called";
    EXPECT_TRUE(openWhenCalled) << "called with the tower still down";
}
} // namespace
} // namespace isle
