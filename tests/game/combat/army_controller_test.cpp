/*
 * Follows the island's soldiers through ArmyController: restored from the "Fight" record, created,
 * killed, sunk and returned to the pool. Each test builds an ArmyScene and moves its clock by
 * hand, because restoring, walking and sinking all happen after delays. The living stand in
 * WarriorList and ArchersList and the fallen in DeadList until StopFight or a defeat empties it.
 * Saved() reads the record back, and a TimeToNextWave of -1 in it means that nothing has been
 * stored.
 */
#include "tests/game/combat/combat_fixture.h"

#include "platform/core/transform.h"

namespace isle::combat_test {
namespace {
// Destinations fall in the middle 80% of a zone: 0.4 of its scale to either side of the centre, so
// a zone 10 wide allows 4 each way. The point must also lie exactly on the ground, at y 0. `shift`
// moves the centre for soldiers sent to a displaced spot.
bool Inside(Vec3 p, const Transform& zone, Vec3 shift = {0, 0, 0}) {
    const Vec3 c = zone.Position() + shift, s = zone.LocalScale();
    return std::abs(p.x - c.x) <= 0.4f * s.x + 1e-4f && std::abs(p.z - c.z) <= 0.4f * s.z + 1e-4f && p.y == 0;
}

TEST(ArmyController, StartsFromTheSavedCountsOrTheResetRecord) {
    struct Case {
        const char* name;
        bool stored, reset;
        FightData record;
        size_t warriors, archers;
        FightData savedAfter;
    };
    // Without a record nothing is written at launch, hence the -1 that Saved() falls back to. A
    // reset does write: it clears both counts but keeps the stored 120.
    const Case cases[] = {
        {"first launch", false, false, {}, 0, 0, FightData{.TimeToNextWave = -1}},
        {"saved army", true, false, {3, 2, 120}, 3, 2, FightData{3, 2, 120}},
        {"reset data", true, true, {3, 2, 120}, 0, 0, FightData{0, 0, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmyScene f(c.stored ? &c.record : nullptr, c.reset);
        // The zones only mark areas.
        EXPECT_FALSE(f.army->_warriorsIdleZone->Object().ActiveSelf());
        for (Transform* zone : f.army->_archersIdleZone)
            EXPECT_FALSE(zone->Object().ActiveSelf());
        // Soldiers are restored by a delayed call, so the lists are checked on both sides of the 1
        // s mark.
        RunUntil(f.engine, 0.99);
        EXPECT_TRUE(f.army->WarriorList.empty()) << "not before 1 s";
        RunUntil(f.engine, 1.05);
        EXPECT_EQ(f.army->WarriorList.size(), c.warriors);
        EXPECT_EQ(f.army->ArchersList.size(), c.archers);
        EXPECT_EQ(f.Saved(), c.savedAfter);
    }
}

TEST(ArmyController, RestoredSoldiersAppearInTheirZoneAndWalkToAPointTwoUnitsNearer) {
    const FightData record{3, 2, 120};
    ArmyScene f(&record);
    RunUntil(f.engine, 1.05);
    for (const Ref<Soldier>& w : f.army->WarriorList) {
        EXPECT_EQ(w->MoveType, MovementType::Move);
        EXPECT_EQ(w->Health, f.army->_baseWarriorHealth);
        // Restored soldiers aim for the zone moved by -2 along z; soldiers created later aim for
        // the zone itself.
        EXPECT_TRUE(Inside(w->DestinationPos(), *f.army->_warriorsIdleZone, {0, 0, -2}));
    }
    for (const Ref<Soldier>& a : f.army->ArchersList) {
        EXPECT_EQ(a->Type, ResourceType::Archer);
        EXPECT_EQ(a->Health, f.army->_baseArcherHealth);
        // Archers have several zones and any of them will do, so one match is enough.
        bool inSomeZone = false;
        for (Transform* zone : f.army->_archersIdleZone)
            inSomeZone |= Inside(a->DestinationPos(), *zone, {0, 0, -2});
        EXPECT_TRUE(inSomeZone);
    }
    // They walk there on the ground and stand within 1 unit, facing the front.
    f.RunFor(12);
    for (const auto* list : {&f.army->WarriorList, &f.army->ArchersList})
        for (const Ref<Soldier>& s : *list) {
            EXPECT_EQ(s->MoveType, MovementType::Idle);
            const Vec3 d = s->GetTransform().Position() - s->DestinationPos();
            EXPECT_LT(d.x * d.x + d.z * d.z, 1.0f);
            // The agent is switched off on arrival, so a standing soldier is no longer steered by
            // navigation.
            EXPECT_FALSE(s->_agent->enabled);
            EXPECT_NEAR(s->GetTransform().EulerAngles().y, 0, 0.5f);
        }
}

TEST(ArmyController, CreateWarriorSavesTheLivingCountAndIgnoresOtherKinds) {
    ArmyScene f;
    // Past the restore at 1 s, so the lists hold only what the test creates.
    RunUntil(f.engine, 1.1);
    f.army->CreateWarrior(ResourceType::Wood, {0, 0, 0});
    EXPECT_EQ(f.Saved(), (FightData{.TimeToNextWave = -1})) << "nothing saved for a wrong kind";
    const Vec3 barracks{8, 0, -6};
    f.army->CreateWarrior(ResourceType::Warrior, barracks);
    f.army->CreateWarrior(ResourceType::Archer, barracks);
    f.army->CreateWarrior(ResourceType::Warrior, barracks);
    // Each creation rewrites the whole record from the lists: two warriors, one archer.
    EXPECT_EQ(f.Saved(), (FightData{2, 1, 120}));
    Soldier* first = f.army->WarriorList[0].Get();
    EXPECT_EQ(first->GetTransform().Position(), barracks);
    EXPECT_TRUE(Inside(first->DestinationPos(), *f.army->_warriorsIdleZone)) << "no -2 shift for new troops";
    // A death keeps the saved count until the next troop rewrites it from the living list.
    f.army->SoldierIsDead(first, ResourceType::Warrior);
    EXPECT_EQ(f.Saved().WarriorCount, 2);
    // After the death one warrior lives while the record still says 2. The new one makes two
    // living, so 2 is saved again; adding one to the stored count would have given 3.
    f.army->CreateWarrior(ResourceType::Warrior, barracks);
    EXPECT_EQ(f.Saved().WarriorCount, 2);
    EXPECT_EQ(f.army->WarriorList.size(), 2u);
}

TEST(ArmyController, AFallenSoldierReportedTwiceSinksAndGoesBackOnce) {
    ArmyScene f;
    RunUntil(f.engine, 1.1);
    f.army->CreateWarrior(ResourceType::Warrior, {0, 0, 0});
    f.army->CreateWarrior(ResourceType::Archer, {0, 0, 0});
    Soldier* warrior = f.army->WarriorList[0].Get();
    Soldier* archer = f.army->ArchersList[0].Get();
    // The fatal hit reports it; the re-check it had scheduled on its way home reports it again.
    warrior->GetDamage(100, warrior->GetTransform().Position(), false);
    // The first report moves the warrior to DeadList at once. The run that follows gives the
    // scheduled re-check time to fire, and the list must still hold one entry.
    ASSERT_EQ(f.army->DeadList.size(), 1u);
    f.RunFor(1.1);
    ASSERT_EQ(f.army->DeadList.size(), 1u);
    EXPECT_TRUE(f.army->WarriorList.empty());
    EXPECT_EQ(f.army->ArchersList.size(), 1u);

    const Vec3 fellAt = warrior->GetTransform().Position();
    // The sinking is timed from StopFight, not from the moment of death.
    const double end = f.Now();
    f.army->StopFight();
    // The list empties at once, although the body stays on the field for several seconds more.
    EXPECT_TRUE(f.army->DeadList.empty());
    EXPECT_EQ(archer->MoveType, MovementType::Move) << "survivors walk home";
    // Nothing moves for the first 2.9 s. By 6.05 s the body is 2 units lower but still out of the
    // pool, and by 6.2 s it has been handed back.
    RunUntil(f.engine, end + 2.9);
    EXPECT_NEAR(warrior->GetTransform().Position().y, fellAt.y, 1e-4f);
    RunUntil(f.engine, end + 6.05);
    EXPECT_NEAR(warrior->GetTransform().Position().y, fellAt.y - 2, 1e-3f);
    EXPECT_TRUE(f.engine.GetPool().IsOut(&warrior->Object()));
    RunUntil(f.engine, end + 6.2);
    EXPECT_FALSE(f.engine.GetPool().IsOut(&warrior->Object()));
    // Exactly one copy waits, so the double report did not return the same body twice.
    EXPECT_EQ(f.engine.GetPool().WaitingCopies(*f.army->_warriorPrefab), 1u);
}

TEST(ArmyController, ADefeatClearsEveryoneAndAPooledSoldierComesBackWhole) {
    const FightData record{2, 1, 120};
    ArmyScene f(&record);
    RunUntil(f.engine, 1.1);
    Soldier* hurt = f.army->WarriorList[0].Get();
    // The two warriors are left in different states: this one wounded but still in WarriorList,
    // the other dead and in DeadList. The defeat has to collect both.
    hurt->GetDamage(2, hurt->GetTransform().Position(), false);
    Soldier* fallen = f.army->WarriorList[1].Get();
    fallen->GetDamage(100, fallen->GetTransform().Position(), false);
    ASSERT_EQ(f.army->DeadList.size(), 1u);

    f.army->ClearArmyAfterDefeat();
    EXPECT_TRUE(f.army->WarriorList.empty());
    EXPECT_TRUE(f.army->ArchersList.empty());
    EXPECT_TRUE(f.army->DeadList.empty());
    // Both go back to the pool at once, without the sinking that follows StopFight.
    EXPECT_EQ(f.engine.GetPool().WaitingCopies(*f.army->_warriorPrefab), 2u);
    EXPECT_EQ(f.Saved(), (FightData{0, 0, 120})) << "the next launch brings back what the revive left";

    f.RunFor(0.5);
    f.army->CreateWarrior(ResourceType::Warrior, {0, 0, 0});
    Soldier* back = f.army->WarriorList[0].Get();
    // Which of the two copies comes out is left open, so the checks below must hold for the
    // wounded and for the dead one alike.
    EXPECT_TRUE(back == hurt || back == fallen) << "a pooled copy is reused";
    EXPECT_TRUE(back->IsAlive);
    EXPECT_EQ(back->Health, f.army->_baseWarriorHealth);
    // The health a soldier starts from is set anew along with its current health; the bar's
    // fraction of 1 needs both to agree.
    EXPECT_EQ(back->StartHealth(), f.army->_baseWarriorHealth);
    EXPECT_EQ(back->MoveType, MovementType::Move);
    EXPECT_TRUE(back->_agent->enabled);
    EXPECT_FLOAT_EQ(back->_healthbar->Fraction(), 1);
    f.RunFor(0.5);
    EXPECT_EQ(back->_healthbar->GetTransform().LocalScale(), Vec3(0)) << "the bar is hidden in peace";
}
} // namespace
} // namespace isle::combat_test
