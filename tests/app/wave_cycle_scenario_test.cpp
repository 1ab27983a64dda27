#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "app/bot.h"
#include "app/bot_choice.h"
#include "app/screen_point.h"
#include "content/scenes.h"
#include "game/combat/army_controller.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/wave_lose_panel.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

// The war cycle on the real island with the bot playing it through the pointer.
namespace isle {
namespace {
using testing::ReadBytes;
using testing::TempFolder;

nlohmann::json RunGame(const TempFolder& temp, const std::string& args, int* status) {
    return testing::RunTestModeGame(temp, args, status);
}

bool CellOpen(const nlohmann::json& state, const std::string& name) {
    for (const auto& cell : state["cells"])
        if (cell["name"] == name) return cell["open"] == true;
    return false;
}

TEST(WaveCycleScenario, TheBotWinsTheFirstTwoWavesInARowAndARestartKeepsThem) {
    TempFolder temp;
    int status = 0;
    const nlohmann::json played =
        RunGame(temp, "--bot --seconds 300 --log '" + (temp / "log.txt") + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_GE(played["record"]["Wave"], 2) << played["record"].dump();
    // Each war started and was won, one after the other.
    const std::string log = ReadBytes(temp / "log.txt");
    size_t at = 0;
    for (const char* line : {"StartWar wave 0", "FinishWar wave 0", "ReturnToNormalGame wave 0",
                             "StartWar wave 1", "FinishWar wave 1", "ReturnToNormalGame wave 1"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("DefeatWar"), std::string::npos);
    const bool fighting = played["enemies"]["alive"] > 0 || played["enemies"]["countdown"] == true;
    if (fighting) {
        EXPECT_EQ(played["flags"]["IsWarActive"], played["enemies"]["countdown"] == false);
    }

    const nlohmann::json again = RunGame(temp, "--seconds 1", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(again["record"]["Wave"], played["record"]["Wave"]);
    // The won waves' rafts stayed as land.
    EXPECT_TRUE(CellOpen(again, "Cell 0,2"));
    EXPECT_TRUE(CellOpen(again, "Cell 0,3"));
}

TEST(WaveCycleScenario, ARestartWithTheFirstTroopsTrainedAndNoWaveCalledOffersTheCallAgain) {
    TempFolder temp;
    int status = 0;
    const nlohmann::json played = RunGame(temp, "--bot --seconds 55", &status);
    ASSERT_EQ(status, 0);
    // Where the run stopped: the troops the first wave asks for stand, it is not called yet.
    ASSERT_EQ(played["record"]["Wave"], 0);
    ASSERT_GE(played["army"]["saved"]["WarriorCount"], 2);
    ASSERT_EQ(played["callZone"]["activated"], true);

    // The saved troops come back a second into the next launch; the zone waits for them.
    const nlohmann::json again = RunGame(temp, "--seconds 3", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(again["callZone"]["activated"], true);
    EXPECT_EQ(again["callZone"]["on"], true);
}

// The game scene in-process, with the bot feeding the pointer before every frame. The
// guide is over, as for a player this far: the bot calls a wave only when a guide on show
// asks for it.
struct PlayedIsland {
    Engine engine;
    std::unique_ptr<app::Bot> bot;
    explicit PlayedIsland(const std::string& folder) {
        engine.GetStorage().Open(folder);
        engine.GetStorage().Prefs().SetInts({{"Tutorial", 1}, {"TutorialNumber", 32}});
        content::RegisterScenes(engine, {.resetData = true, .testMode = true});
        engine.LoadScene(content::kGameScene);
        bot = std::make_unique<app::Bot>(app::MakeBotGoals(engine, "war", 7));
    }
    // Plays until `done` holds or `limit` seconds of game time passed.
    template <class Done> bool PlayUntil(Done done, float limit) {
        for (int i = 0, n = static_cast<int>(limit * 60); i < n; ++i) {
            if (done()) return true;
            bot->Feed(engine);
            engine.Frame(1.0f / 60.0f);
        }
        return done();
    }
};

GroundCell* Cell(const std::string& name) {
    for (GroundCell* cell : GroundController::Instance->GroundCellsList)
        if (cell->Object().name == name) return cell;
    return nullptr;
}

// The finger on the call button: the zone switches itself off at the press, and the button
// pops and shrinks away under the finger instead of vanishing with the zone.
TEST(WaveCycleScenario, TheCallButtonPopsAndShrinksAwayUnderTheFingerThatPressedIt) {
    TempFolder temp;
    PlayedIsland island(temp.Path());
    Engine& engine = island.engine;
    const auto run = [&](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(1.0f / 60.0f);
    };
    run(1.5f);
    CallWaveZone& zone = *CallWaveZone::Instance;
    for (int i = 0; i < zone.RequiredTroops(0, ResourceType::Warrior); ++i)
        ArmyController::Instance->CreateWarrior(ResourceType::Warrior, {4, 0, 1});
    zone.ShowReqPanels();
    zone.UpdateAndCheckRequirmentsList();
    zone.ActivateCallzone();
    Player::Instance->GetTransform().SetPosition(zone.GetTransform().Position());
    run(1);
    ASSERT_TRUE(zone.CallWaveIsShowed());
    ASSERT_TRUE(zone.ReadyToPress());

    Transform& button = zone._callWaveButton->transform;
    const std::optional<Vec2> at = app::ScreenPointOf(engine, button.Position());
    ASSERT_TRUE(at);
    engine.Pointer().Press(*at);
    engine.Frame(1.0f / 60.0f);
    engine.Pointer().Release();
    const float pressed = button.LocalScale().x;
    float biggest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Frame(1.0f / 60.0f);
        ASSERT_TRUE(zone._callWaveButton->ActiveSelf()) << "frame " << frame << " after the press";
        biggest = std::max(biggest, button.LocalScale().x);
    }
    EXPECT_TRUE(EnemyController::Instance->IsTimerActivated) << "the press called the wave";
    EXPECT_GT(biggest, pressed * 1.05f) << "it popped";
    EXPECT_LT(button.LocalScale().x, 0.01f) << "and shrank away";
}

TEST(WaveCycleScenario, AWaveCalledWithoutAnArmyIsLostRevivedAndThenWon) {
    TempFolder temp;
    PlayedIsland island(temp.Path());
    GameController& game = *GameController::Instance;
    island.PlayUntil([] { return false; }, 1.5f);
    // As after the first won wave: its raft is land and the next wave is up.
    Cell("Cell 0,2")->OpenEnemyCell();
    GroundController::Instance->SaveData();
    game.Data.Wave = 1;
    game.SaveData();
    island.PlayUntil([] { return false; }, 2);
    // Called with no army at all: the character faces six raiders alone.
    EnemyController::Instance->StartCountTimer();
    ASSERT_TRUE(island.PlayUntil([&] { return game.IsWarActive; }, 60));
    FileStore& files = island.engine.GetStorage().Files();
    // Saved in the middle of the war (the window lost focus): the raft it sailed in on is
    // no land yet, and the record is the one from before the war.
    const PlayerData beforeTheWar = Load(files, "GameController", PlayerData{});
    game.Data.ResourceCountList[Index(ResourceType::Coin)] += 1234;
    island.engine.GetStorage().SaveAll();
    EXPECT_FALSE(Load(files, "GroundController", GroundCellsData{}).CellIsOpen[14]);
    EXPECT_EQ(Load(files, "GameController", PlayerData{}), beforeTheWar);
    ASSERT_TRUE(island.PlayUntil([] { return WaveLosePanel::Instance->AwaitsRevive(); }, 120));
    EXPECT_TRUE(game.IsWarActive);
    EXPECT_FALSE(Player::Instance->IsAlive);

    // The bot taps the revive: the last save comes back and the same wave is offered again.
    ASSERT_TRUE(island.PlayUntil([&] { return !game.IsWarActive; }, 10));
    EXPECT_TRUE(Player::Instance->IsAlive);
    EXPECT_EQ(game.Data.Wave, 1);
    // The lost war's coins went with it, in memory and on disk.
    EXPECT_EQ(game.Data, beforeTheWar);
    EXPECT_EQ(Load(files, "GameController", PlayerData{}), beforeTheWar);
    EXPECT_TRUE(EnemyController::Instance->CurrentEnemyList().empty());
    GroundCell* raft = Cell("Cell 0,3");
    ASSERT_TRUE(raft);
    EXPECT_FALSE(raft->Data.IsOpen);
    EXPECT_FALSE(
        Load(island.engine.GetStorage().Files(), "GroundController", GroundCellsData{}).CellIsOpen[14]);
    EXPECT_TRUE(CallWaveZone::Instance->ZoneIsActivated);
    EXPECT_NEAR(CallWaveZone::Instance->GetTransform().Position().z, 1 + 7.2f, 0.01f);

    // The lost wave taught the bot to bring two more of each kind than wave 1 asks for:
    // with them it calls the wave again and wins it.
    for (ResourceType troop :
         {ResourceType::Warrior, ResourceType::Warrior, ResourceType::Warrior, ResourceType::Warrior,
          ResourceType::Archer, ResourceType::Archer, ResourceType::Archer})
        ArmyController::Instance->CreateWarrior(troop, {4, 0, 1});
    ASSERT_TRUE(island.PlayUntil([&] { return game.Data.Wave == 2; }, 150));
    EXPECT_FALSE(game.IsWarActive);
    EXPECT_TRUE(raft->Data.IsOpen);
    EXPECT_TRUE(Load(files, "GroundController", GroundCellsData{}).CellIsOpen[14]) << "won: land for good";
}
} // namespace
} // namespace isle
