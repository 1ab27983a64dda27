#include "game/combat/endless_tide.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/enemy_controller.h"
#include "game/core/game_controller.h"
#include "game/core/island_kept_panel.h"
#include "game/core/save_store.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_text.h"
#include "tests/support/temp_folder.h"

// The endless tide on the real island: it waits for the fourth wave's board to be left,
// lights the call zone for every later wave, and keeps the best wave in a record of its own
// that older saves, which have none, load without.
namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Island {
    testing::TempFolder folder;
    Engine engine;
    explicit Island(int savedWave = -1) {
        engine.GetStorage().Open(folder.Path());
        if (savedWave >= 0)
            Save(engine.GetStorage().Files(), "GameController", PlayerData{.Wave = savedWave});
        content::RegisterScenes(engine);
        Launch();
    }
    void Launch() {
        engine.LoadScene(content::kGameScene);
        Run(0.2);
    }
    void Run(double seconds) {
        const double until = engine.Clock() + seconds;
        while (engine.Clock() + 1e-9 < until)
            engine.Frame(kFrame);
    }
    EndlessTide& Tide() const { return *EndlessTide::Instance; }
    CallWaveZone& Zone() const { return *CallWaveZone::Instance; }
    bool ZoneLit() const { return Zone().ZoneIsActivated && Zone()._colliderZone->enabled; }
    bool LabelShown() const { return Tide()._bestWaveLabel->ActiveInHierarchy(); }
    int SavedBest() {
        return Load(engine.GetStorage().Files(), EndlessTide::kRecordName, TideData{}).BestWave;
    }
};

TEST(EndlessTide, PlayOnLightsTheCallZoneAgainAndEachWarItStandsInRaisesTheBestWave) {
    Island island;
    GameController* game = GameController::Instance;
    game->Data.Wave = 3;
    island.Run(0.1);
    game->ReturnToNormalGame(); // the fourth wave's prizes taken
    island.Run(1);
    ASSERT_TRUE(IslandKeptPanel::Instance->IsShown());
    EXPECT_FALSE(island.Tide().Running());
    EXPECT_FALSE(island.ZoneLit()) << "the board comes first";
    EXPECT_FALSE(island.LabelShown());

    IslandKeptPanel::Instance->PlayOnButtonClick();
    island.Run(0.1);
    EXPECT_TRUE(island.Tide().Running());
    EXPECT_TRUE(island.ZoneLit());
    EXPECT_TRUE(island.LabelShown());
    EXPECT_EQ(island.Tide()._bestWaveText->text, "BEST WAVE 4");
    EXPECT_EQ(island.SavedBest(), 4);

    // The fifth wave called (whatever the army; the zone goes dark as at a press) and its
    // war begun: wave 5 reached.
    island.Zone().DeactivateZone();
    game->Enemies->StartCountTimer();
    island.Run(1);
    EXPECT_EQ(island.Tide().BestWave(), 4) << "a countdown is not yet the war";
    while (!game->IsWarActive)
        island.Run(1);
    island.Run(0.1);
    EXPECT_EQ(island.Tide().BestWave(), 5);
    EXPECT_EQ(island.SavedBest(), 5);
    EXPECT_EQ(island.Tide()._bestWaveText->text, "BEST WAVE 5");
    island.Zone().ZoneIsActivated = false;
    island.Run(0.5);
    EXPECT_FALSE(island.ZoneLit()) << "no call during a war";

    // Lost and revived: the same wave is offered again, the best stays.
    game->DefeatWar();
    game->ReviveToNormalGameDelay();
    island.Run(1);
    EXPECT_EQ(game->Data.Wave, 4);
    EXPECT_TRUE(island.ZoneLit());
    EXPECT_EQ(island.Tide().BestWave(), 5);

    // A won one: the prizes taken, the zone lights for the next.
    game->IsWarActive = true;
    game->ReturnToNormalGame();
    island.Run(0.2);
    EXPECT_EQ(game->Data.Wave, 5);
    EXPECT_TRUE(island.ZoneLit());
}

TEST(EndlessTide, AGameSavedBeforeTheTideLoadsWithItsWonWavesAsTheBest) {
    struct Case {
        int savedWave;
        bool running;
    };
    for (const Case c : {Case{2, false}, Case{4, true}, Case{6, true}}) {
        SCOPED_TRACE(c.savedWave);
        Island island(c.savedWave);
        island.Run(1);
        EXPECT_EQ(island.Tide().BestWave(), c.savedWave);
        EXPECT_EQ(island.SavedBest(), c.savedWave);
        EXPECT_EQ(island.Tide().Running(), c.running);
        EXPECT_EQ(island.LabelShown(), c.running);
        EXPECT_EQ(island.ZoneLit(), c.running);
        // The record outlives a relaunch and keeps a best above the waves won.
        Save(island.engine.GetStorage().Files(), EndlessTide::kRecordName, TideData{.BestWave = 9});
        island.Launch();
        island.Run(0.5);
        EXPECT_EQ(island.Tide().BestWave(), 9);
    }
}
} // namespace
} // namespace isle
