/*
 * Checks defense towers and walls: shooting, damage, falling, their saved records and the moment
 * they offer the next wave. Buildings join the army's TowersList and WallList when they open, and
 * the army's StartFight and StopFight reach them there. A tower shoots from a repeating delayed
 * call that lasts while the war flag is up. State passes between launches only through the record
 * stored under the building's id, so the launch tests write that record before the building's
 * first frame.
 */
#include "tests/game/combat/combat_fixture.h"

#include <string>

#include "game/combat/flying_arrow.h"
#include "platform/navigation/nav_obstacle.h"
#include "tests/support/log_capture.h"

namespace isle::combat_test {
namespace {
// The scene also holds arrows that are not in the air, so each one is asked whether it is flying.
std::vector<FlyingArrow*> ArrowsInFlight(Engine& e) {
    std::vector<FlyingArrow*> out;
    for (FlyingArrow* a : e.GetScene().FindAll<FlyingArrow>())
        if (a->IsFlying()) out.push_back(a);
    return out;
}

// Counts scheduled calls by method name over the whole engine, whichever object they belong to;
// with a single tower in the scene the count is that tower's own.
size_t Pending(Engine& e, const std::string& method) {
    size_t n = 0;
    for (const auto& p : e.Invocations().List())
        n += p.method == method;
    return n;
}

TEST(DefenseTower, ShootsTheNearestEnemyWhereverItIsWhileTheWarLasts) {
    ArmyScene f;
    DefenseTower* tower = f.BuildTower({0, 0, 0});
    // Far beyond any archer's reach, at equal distances: the earlier one is shot.
    Soldier* first = f.SpawnEnemy({0, 0, 40}, 50);
    Soldier* second = f.SpawnEnemy({0, 0, -40}, 50);
    // With their agents off the enemies stay 40 units away on either side, so neither becomes the
    // nearer one.
    for (Soldier* e : {first, second})
        e->_agent->enabled = false;
    f.controller->IsWarActive = true;
    // The war is started for the tower alone; the enemies are not told to fight.
    tower->StartFight();
    EXPECT_EQ(tower->CurrentTargetEnemy(), first);
    ASSERT_EQ(ArrowsInFlight(f.engine).size(), 1u) << "the first shot leaves at the start";
    // The shots follow one another by the reload delay, and by this time exactly two must have
    // landed, both on the first enemy.
    f.RunFor(tower->_reloadDelay * 2 + 0.1);
    EXPECT_EQ(first->Health, 50 - 2 * tower->_damage);
    EXPECT_EQ(second->Health, 50);

    // No enemies: it keeps looking every reload until the war flag drops.
    f.enemies.enemies.clear();
    f.RunFor(tower->_reloadDelay * 2);
    // One pending call, not several: each pass schedules a single next one even when it finds
    // nobody to shoot.
    EXPECT_EQ(Pending(f.engine, "FightProccess"), 1u);
    EXPECT_TRUE(ArrowsInFlight(f.engine).empty());
    // Only the flag is dropped, without StopFight. The call already scheduled still runs, sees the
    // flag and schedules no other.
    f.controller->IsWarActive = false;
    f.RunFor(tower->_reloadDelay + 0.1);
    EXPECT_EQ(Pending(f.engine, "FightProccess"), 0u);
}

TEST(DefenseBuildings, ATowerHealsForEveryWarAWallCarriesItsDamage) {
    ArmyScene f;
    DefenseTower* tower = f.BuildTower({0, 0, 0});
    DefenseWall* wall = f.BuildWall({10, 0, 0});
    f.controller->IsWarActive = true;
    f.army->StartFight();
    f.RunFor(0.5);
    // The bar is hidden by a zero scale while its default scale is kept aside, so the first blow
    // has a size to bring it back to.
    EXPECT_GT(wall->_healthbar->DefaultScale().x, 0);
    EXPECT_EQ(wall->_healthbar->GetTransform().LocalScale(), Vec3(0))
        << "a wall's bar waits for its first blow";
    tower->GetDamage(4, tower->GetTransform().Position());
    wall->GetDamage(4, wall->GetTransform().Position());
    f.RunFor(0.3);
    EXPECT_GT(wall->_healthbar->GetTransform().LocalScale().x, 0);
    f.controller->IsWarActive = false;
    f.army->StopFight();
    f.RunFor(2);
    f.controller->IsWarActive = true;
    // Starting the second war refills the tower to its full Health; the wall keeps the 4 points it
    // lost in the first.
    f.army->StartFight();
    EXPECT_EQ(tower->CurrentHealth(), tower->Health);
    EXPECT_EQ(wall->CurrentHealth(), wall->Health - 4);
}

TEST(DefenseBuildings, ABlowIsLoggedWithItsDamageAsWritten) {
    ArmyScene f;
    DefenseTower* tower = f.BuildTower({0, 0, 0});
    // The number is written as briefly as it reads: no trailing zeros on 10, and 0.1 without the
    // extra digits its nearest float would show at full precision.
    const std::pair<float, const char*> blows[] = {
        {10, "10"}, {4, "4"}, {0.5f, "0.5"}, {12.25f, "12.25"}, {0.1f, "0.1"}};
    for (const auto& [damage, written] : blows) {
        // A fresh capture for each blow, so a line logged by an earlier one cannot satisfy the
        // check.
        testing::LogCapture log;
        tower->GetDamage(damage, tower->GetTransform().Position());
        EXPECT_TRUE(log.Has(std::string("Defense tower get damage ") + written)) << written;
    }
}

TEST(DefenseBuildings, TheBlowOfExactlyTheHealthLeftBringsItDownForGood) {
    const auto fall = [](ArmyScene& f, DefenseBuilding& b, const std::string& id) {
        // The building is undamaged here, so this blow leaves exactly 0, which already counts as
        // fallen.
        b.GetDamage(b.Health, b.GetTransform().Position());
        EXPECT_FALSE(b.IsAlive);
        EXPECT_FALSE(b.IsOpen());
        // The obstacle goes in the same call, while the model may take up to 0.6 s to disappear.
        EXPECT_FALSE(b._navMeshObstacle->enabled);
        f.RunFor(0.6);
        EXPECT_FALSE(b._buildingModel->ActiveSelf());
        return ReadRecordText(f.engine.GetStorage().Files(), id);
    };
    ArmyScene first;
    DefenseTower* tower = first.BuildTower({0, 0, 0}, "tower1");
    DefenseWall* wall = first.BuildWall({10, 0, 0}, "wall1");
    // Obstacles come on a second after opening. Without this wait the check that the fall switches
    // them off would pass for one that had never been on.
    first.RunFor(1.1);
    EXPECT_TRUE(tower->_navMeshObstacle->enabled) << "on 1 s after opening";
    ASSERT_EQ(first.army->TowersList.size(), 1u);
    ASSERT_EQ(first.army->WallList.size(), 1u);
    const auto towerRecord = fall(first, *tower, "tower1");
    const auto wallRecord = fall(first, *wall, "wall1");
    EXPECT_TRUE(first.army->TowersList.empty());
    EXPECT_TRUE(first.army->WallList.empty());
    ASSERT_TRUE(towerRecord && wallRecord);

    // The next launch finds them not built.
    ArmyScene next;
    // Each ArmyScene has its own storage, so the raw records are carried over by hand, before the
    // buildings that read them are created.
    WriteRecordText(next.engine.GetStorage().Files(), "tower1", *towerRecord);
    WriteRecordText(next.engine.GetStorage().Files(), "wall1", *wallRecord);
    DefenseTower& again =
        content::BuildDefenseTower(next.engine.GetScene(), next.defenses, {0, 0, 0}, "tower1");
    DefenseWall& wallAgain =
        content::BuildDefenseWall(next.engine.GetScene(), next.defenses, {10, 0, 0}, "wall1");
    next.RunFor(0.1);
    EXPECT_FALSE(again.IsOpen());
    EXPECT_FALSE(again._buildingModel->ActiveSelf());
    EXPECT_FALSE(wallAgain._buildingModel->ActiveSelf());
    EXPECT_TRUE(next.army->TowersList.empty());
}

TEST(DefenseBuildings, ABlowMakesTheBuildingSwellButNotTheGroundAroundIt) {
    ArmyScene f;
    DefenseTower* tower = f.BuildTower({0, 0, 0});
    DefenseWall* wall = f.BuildWall({10, 0, 0});
    f.RunFor(1.2);
    ASSERT_TRUE(tower->_navMeshObstacle->enabled && wall->_navMeshObstacle->enabled);
    // Taken 1.2 s after building, when the obstacles are on and their own change to the navigation
    // grid is already counted.
    const uint64_t before = f.engine.Navigation().CellsRecomputed();
    // The casts give both pointers the base type, since a braced list needs a single element type.
    for (DefenseBuilding* b : {static_cast<DefenseBuilding*>(tower), static_cast<DefenseBuilding*>(wall)})
        b->GetDamage(1, b->GetTransform().Position());
    // Early enough to catch the swelling; the next 0.3 s covers the rest of the pulse before the
    // grid is compared.
    f.RunFor(0.05);
    EXPECT_GT(wall->GetTransform().LocalScale().x, 1.0f) << "the pulse shows";
    f.RunFor(0.3);
    EXPECT_EQ(f.engine.Navigation().CellsRecomputed(), before);

    // The obstacle still goes when the building falls.
    wall->GetDamage(wall->Health, wall->GetTransform().Position());
    f.RunFor(0.1);
    EXPECT_GT(f.engine.Navigation().CellsRecomputed(), before);
}

TEST(DefenseBuildings, ASavedBuildingOpensAtLaunchUnlessTheDataIsReset) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset data" : "saved open");
        ArmyScene f(nullptr, reset);
        // The record goes in after the scene has loaded but before the tower exists, so the tower
        // finds it when it starts.
        Save(f.engine.GetStorage().Files(), "tower1", DefenseTowerBuildingData{true, 0});
        DefenseTower& tower =
            content::BuildDefenseTower(f.engine.GetScene(), f.defenses, {0, 0, 0}, "tower1");
        f.RunFor(0.5);
        EXPECT_EQ(tower.IsOpen(), !reset);
        EXPECT_EQ(tower._buildingModel->ActiveSelf(), !reset);
        EXPECT_EQ(f.army->TowersList.size(), reset ? 0u : 1u);
        // A reset does more than ignore the saved state: the stored record itself is changed to
        // closed.
        const auto stored = Load(f.engine.GetStorage().Files(), "tower1", DefenseTowerBuildingData{});
        EXPECT_EQ(stored.IsOpen, !reset);
    }
}

TEST(DefenseBuildings, TheTowersOfWaveTwoAndTheThirdWallOfWaveThreeOfferTheWave) {
    struct Case {
        const char* name;
        bool tower;
        const char* id;
        int wave;
        bool offeredAtOnce, offeredAfterASecond;
    };
    // Walls depend on both the id and the wave, and offer the wave within the opening call. A
    // tower does it later, during the following second.
    const Case cases[] = {
        {"a tower in wave 2", true, "tower1", 2, false, true},
        {"a tower in wave 1", true, "tower1", 1, false, false},
        {"the third wall in wave 3", false, "defensewall3", 3, true, true},
        {"another wall in wave 3", false, "defensewall2", 3, false, false},
        {"the third wall in wave 2", false, "defensewall3", 2, false, false},
    };
    // The calls are compared as a list, so their order counts, and a second offer would fail the
    // check as well.
    const std::vector<std::string> offer = {"ShowReqPanels", "UpdateAndCheckRequirmentsList",
                                            "ActivateCallzone"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmyScene f;
        // Set before building, because opening is what looks at the wave number.
        f.controller->Data.Wave = c.wave;
        if (c.tower)
            f.BuildTower({0, 0, 0}, c.id);
        else
            f.BuildWall({0, 0, 0}, c.id);
        EXPECT_EQ(f.callZone.calls, c.offeredAtOnce ? offer : std::vector<std::string>{});
        f.RunFor(1.05);
        // Checked again for the walls too: the one that offered at once must not repeat it, and
        // the others must stay silent.
        EXPECT_EQ(f.callZone.calls, c.offeredAfterASecond ? offer : std::vector<std::string>{});
    }
}
} // namespace
} // namespace isle::combat_test
