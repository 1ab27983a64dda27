/*
 * Checks how the game controller keeps the player's record and passes control on. Creating it
 * seeds the preference keys and loads or resets the record; from then on a repeating delayed call
 * saves outside of war. Island opens the storage, loads a small scene with the controller in it
 * and logs each write, so tests can compare the files and the number of writes. Small fakes take
 * the place of the player, the building sites and the conversion buildings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_controller.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::LogCapture;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using Keys = std::vector<std::pair<std::string, int>>;
constexpr float kFrame = 1.0f / 60.0f;
// The UTF-8 byte order mark, which the stored record begins with.
const std::string kBom = "\xEF\xBB\xBF";
// Compared with the file byte for byte, so the order of the fields and the lack of spaces matter.
const std::string kDefaultRecord =
    kBom + R"({"ResourceCountList":[0,0,0,0,0,0,0,0],"Wave":0,"PlayerLevels":[0,0,0,0]})";

class FakePlayer : public ComponentOf<FakePlayer>, public PlayerHooks {
public:
    std::vector<std::string> calls;
    void StartMovePlayer() override { calls.push_back("StartMovePlayer"); }
    void MovePlayer(Vec3 d) override {
        // Keeps just the whole part of x, enough to tell one move from another: {4, 0, 0} is
        // logged as "MovePlayer 4".
        calls.push_back("MovePlayer " + std::to_string(static_cast<int>(d.x)));
    }
    void FinishMovePlayer() override { calls.push_back("FinishMovePlayer"); }
};

class FakeSite : public ComponentOf<FakeSite>, public BuildingProccessHooks {
public:
    // A list owned by the test and shared by its sites, so it shows the order of the walk. It must
    // be set before a check runs, as it is used without a null test.
    std::vector<std::string>* checked = nullptr;
    void CheckToLaunchBuildingProccess() override { checked->push_back(Object().name); }
};

// Does nothing; the controller only has to find it and list it.
class FakeConversionBuilding : public ComponentOf<FakeConversionBuilding>, public ConversionBuildingHooks {
public:
    void DisableBuildingOnWar() override {}
    void EnableBuildingAfterWar() override {}
    void PauseProduceProccess() override {}
    void ContinueProduceProccess() override {}
};

// The game scene reduced to the controller and whatever a test adds, on a data folder.
struct Island {
    using Extra = std::function<void(Scene&, GameController&)>;
    Engine engine;
    GameController* controller = nullptr;
    std::vector<std::string> writes;

    explicit Island(const std::string& folder, bool resetData = false, Extra extra = {}) {
        engine.GetStorage().Open(folder);
        // Captures this object, so an Island must stay where it was built. It is set before the
        // scene loads because the controller already writes during its creation.
        engine.GetStorage().Files().SetAfterWrite([this](const std::string& id) { writes.push_back(id); });
        engine.RegisterScene("Island", [&](Scene& scene) {
            controller = scene.CreateObject("GameController")->AddComponent<GameController>();
            // Set once AddComponent has returned, so the reset relies on the controller reading
            // the flag later in the load.
            controller->ResetData = resetData;
            // The test's own objects are added in the same build, so they are there before the
            // first frame.
            if (extra) extra(scene, *controller);
        });
        engine.LoadScene("Island");
    }
    // Rounds to whole frames; Run(kFrame) is exactly one frame.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
    Preferences& Prefs() { return engine.GetStorage().Prefs(); }
};

// The nine keys the controller seeds, in their order.
const Keys kSeeded{{"Wood", 0},  {"Apple", 0}, {"Stone", 0}, {"Ore", 0},       {"Coin", 0},
                   {"Plank", 0}, {"Brick", 0}, {"Iron", 0},  {"WaveNumber", 0}};

TEST(GameController, FirstLaunchSeedsTheNineKeysAtZeroAndLaterLaunchesLeaveThemAlone) {
    TempFolder temp;
    {
        // The inner block ends the first engine before the second opens the same folder, as a real
        // restart would.
        Island island(temp.Path());
        EXPECT_EQ(island.Prefs().All(), kSeeded);
        EXPECT_EQ(island.controller->Data, PlayerData{});
    }
    Island restarted(temp.Path());
    EXPECT_EQ(restarted.Prefs().All().size(), 9u) << "read back, not seeded twice";

    TempFolder other;
    // One seeded key with a value of its own and one key the controller does not know.
    WriteBytes(other / "preferences.json", R"({"Wood":5,"Tutorial":1})");
    Island later(other.Path());
    Keys expected{{"Wood", 5}, {"Tutorial", 1}};
    // Skips Wood, which the file already holds; the other eight seeded keys follow after Tutorial.
    expected.insert(expected.end(), kSeeded.begin() + 1, kSeeded.end());
    EXPECT_EQ(later.Prefs().All(), expected)
        << "keys a killed first launch never wrote are seeded; those there keep their values";
    EXPECT_EQ(later.writes, std::vector<std::string>{"preferences.json"}) << "all in one write";

    Island complete(other.Path());
    EXPECT_TRUE(complete.writes.empty()) << "nothing missing, nothing written";
}

TEST(GameController, LoadsTheStoredRecordAtCreationAndWritesNothingThen) {
    TempFolder temp;
    // The fields are in another order than the game writes and PlayerLevels is left out: it must
    // keep its defaults, and the file must not be rewritten on loading.
    const std::string stored = kBom + R"({"Wave":2,"ResourceCountList":[0,0,0,0,50,0,0,0]})";
    WriteBytes(temp / "GameController", stored);
    Island island(temp.Path());
    PlayerData expected;
    expected.Wave = 2;
    expected.ResourceCountList[4] = 50;
    EXPECT_EQ(island.controller->Data, expected);
    EXPECT_EQ(ReadBytes(temp / "GameController"), stored);
    EXPECT_EQ(island.writes, std::vector<std::string>{"preferences.json"}) << "the nine keys in one write";
}

TEST(GameController, ResetDataWritesTheDefaultRecordAtCreationInsteadOfLoading) {
    TempFolder temp;
    WriteBytes(temp / "GameController", kBom + R"({"Wave":2,"PlayerLevels":[1,1,1,1]})");
    WriteBytes(temp / "preferences.json", R"({"Wood":4})");
    Island island(temp.Path(), /*resetData=*/true);
    EXPECT_EQ(island.controller->Data, PlayerData{});
    // The stored wave and levels are gone from the file too, not just from memory.
    EXPECT_EQ(ReadBytes(temp / "GameController"), kDefaultRecord);
    EXPECT_EQ(island.Prefs().GetInt("Wood"), 4) << "a reset leaves the preferences alone";
}

TEST(GameController, SavesEveryFiveSecondsButOnlyOutsideWar) {
    TempFolder temp;
    Island island(temp.Path());
    // Drops the write made by seeding, so that what follows counts saves alone.
    island.writes.clear();
    GameController& gc = *island.controller;
    gc.Data.Wave = 1;

    // 4.9 s is just short of the first save; the next 0.2 s carries the clock over 5 s.
    island.Run(4.9f);
    EXPECT_TRUE(island.writes.empty());
    island.Run(0.2f);
    EXPECT_EQ(island.writes, std::vector<std::string>{"GameController"});
    EXPECT_NE(ReadBytes(temp / "GameController").find("\"Wave\":1"), std::string::npos);

    gc.IsWarActive = true;
    gc.Data.Wave = 2;
    // Long enough for three saves, all of which must be passed over without ending the chain.
    island.Run(15);
    EXPECT_EQ(island.writes.size(), 1u) << "the chain writes nothing during a war";
    const auto pending = island.engine.Invocations().List();
    ASSERT_EQ(pending.size(), 1u) << "but keeps re-arming";
    EXPECT_EQ(pending[0].method, "RegularDataSave");
    EXPECT_EQ(pending[0].object, "GameController");

    gc.IsWarActive = false;
    // The clock goes from 20.1 to 25.1 s, so one save comes due, the one at 25 s.
    island.Run(5);
    EXPECT_EQ(island.writes.size(), 2u);
    EXPECT_NE(ReadBytes(temp / "GameController").find("\"Wave\":2"), std::string::npos);
}

TEST(GameController, ControlReachesThePlayerAndMovementWaitsForTheFirstFrame) {
    FakePlayer* player = nullptr;
    Island island("", false, [&](Scene& scene, GameController& gc) {
        player = scene.CreateObject("Player")->AddComponent<FakePlayer>();
        gc.ControlledPlayer = player;
    });
    GameController& gc = *island.controller;
    // Before the first frame the start of control already reaches the player, while the move and
    // the finish are dropped because IsGame is still false.
    gc.StartControl();
    gc.MoveControl({3, 0, 0});
    gc.FinishControl();
    EXPECT_FALSE(gc.IsGame);
    EXPECT_EQ(player->calls, std::vector<std::string>{"StartMovePlayer"});

    island.Run(kFrame);
    EXPECT_TRUE(gc.IsGame);
    gc.StartControl();
    gc.MoveControl({4, 0, 0});
    gc.FinishControl();
    EXPECT_EQ(player->calls, (std::vector<std::string>{"StartMovePlayer", "StartMovePlayer", "MovePlayer 4",
                                                       "FinishMovePlayer"}));

    gc.ControlledPlayer = nullptr; // no player in the scene: control goes nowhere
    gc.StartControl();
    gc.MoveControl({1, 0, 0});
    gc.FinishControl();
    EXPECT_EQ(player->calls.size(), 4u);
}

TEST(GameController, WalksOnlyTheSitesAndBuildingsThatWereActiveOnItsFirstFrame) {
    std::vector<std::string> checked;
    SceneObject* hiddenSite = nullptr;
    Island island("", false, [&](Scene& scene, GameController&) {
        for (const char* name : {"site-a", "site-hidden", "site-b"})
            scene.CreateObject(name)->AddComponent<FakeSite>()->checked = &checked;
        hiddenSite = scene.FindObject("site-hidden");
        // Inactive during the controller's first frame, which is when the lists are made.
        // Switching it on later must not bring it into the walk.
        hiddenSite->SetActive(false);
        scene.CreateObject("sawmill")->AddComponent<FakeConversionBuilding>();
        scene.CreateObject("closed-mine")->AddComponent<FakeConversionBuilding>()->Object().SetActive(false);
    });
    GameController& gc = *island.controller;
    island.Run(kFrame);
    hiddenSite->SetActive(true);
    // Created after the lists were made, so it is left out although it is active.
    island.engine.GetScene().CreateObject("site-late")->AddComponent<FakeSite>()->checked = &checked;

    gc.CheckToOpenNextBuildings();
    EXPECT_EQ(checked, (std::vector<std::string>{"site-a", "site-b"}));
    ASSERT_EQ(gc.ConversionBuildingList().size(), 1u);
    EXPECT_EQ(gc.ConversionBuildingList()[0],
              island.engine.GetScene().FindObject("sawmill")->GetComponent<FakeConversionBuilding>());
}

TEST(GameController, AFailedSaveIsLoggedAndTheGameGoesOnWithItsRecord) {
    TempFolder temp;
    // A plain file in the folder's place makes the saves fail on any system.
    WriteBytes(temp / "taken", "a file where the data folder should be");
    // Capturing starts before the scene is loaded, so messages from the load are held as well.
    LogCapture log;
    Island island(temp / "taken");
    GameController& gc = *island.controller;
    gc.Data.ResourceCountList[0] = 12;
    // Just past the first save at 5 s, the one whose failure is looked for in the log.
    island.Run(5.2f);
    EXPECT_TRUE(log.Has("cannot write '" + (temp / "taken") + "/GameController'")) << log.Text();
    EXPECT_EQ(gc.Data.ResourceCountList[0], 12);
    EXPECT_EQ(island.engine.Invocations().List().size(), 1u) << "the chain goes on";
}

TEST(GameController, InstanceIsTheLatestControllerUntilThatOneIsDestroyed) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* first = scene.CreateObject("first");
    first->AddComponent<GameController>();
    GameController* second = scene.CreateObject("second")->AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance, second);
    // The older controller goes first: its destruction must not clear an Instance that already
    // points to the newer one.
    scene.Destroy(first);
    // A frame is run after each Destroy so that the removal has taken effect before the check.
    engine.Frame(kFrame);
    EXPECT_EQ(GameController::Instance, second);
    scene.Destroy(&second->Object());
    engine.Frame(kFrame);
    EXPECT_EQ(GameController::Instance, nullptr);
}
} // namespace
} // namespace isle
