#include "tests/game/combat/combat_fixture.h"

#include <string>

#include "game/core/upgrade_abilities.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace isle::combat_test {
namespace {
// Squared and on the ground plane, so a difference in height doesn't count.
float Distance2(const Soldier& s, Vec3 p) {
    const Vec3 d = s.GetTransform().Position() - p;
    return d.x * d.x + d.z * d.z;
}

// Counts the delayed calls still waiting for objects of this name. Matching is by name, so with
// several objects called "Enemy" in a scene the count covers all of them; zero means that none has
// a strike or re-check to come.
size_t PendingFor(Engine& e, const std::string& object) {
    size_t n = 0;
    for (const auto& p : e.Invocations().List())
        n += p.object == object;
    return n;
}

// A soldier with no speed still picks targets and attacks but doesn't walk, so the distance to its
// target stays what the test has set.
void Freeze(Soldier* s) {
    s->_agent->speed = 0;
}

TEST(Soldier, AnEnemyGoesForWallsThenWarriorsArchersTowersThenTheCharacter) {
    // Every case puts one enemy at the origin; the nearer things of later groups are
    // passed over while an earlier group stands.
    enum Expect { FirstWall, SecondWall, NearWarrior, Archer, Tower, Character, Nothing };
    // The flags say which groups stand in the scene, and expect names the one that must be chosen.
    struct Case {
        const char* name;
        bool walls, twoEqualWalls, warriors, archers, tower, characterAlive;
        Expect expect;
    };
    const Case cases[] = {
        {"a wall far away beats a warrior beside it", true, false, true, true, true, true, FirstWall},
        {"equal walls: the earlier one", true, true, true, false, false, true, FirstWall},
        {"no wall: the nearest warrior", false, false, true, true, true, true, NearWarrior},
        {"then the archers", false, false, false, true, true, true, Archer},
        {"then the towers", false, false, false, false, true, true, Tower},
        {"then the character", false, false, false, false, false, true, Character},
        {"a dead character: idle", false, false, false, false, false, false, Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmyScene f;
        DefenseWall* wall = nullptr;
        if (c.twoEqualWalls) {
            // Both walls are equally far, 20 across and 10 ahead, so only their order can decide.
            wall = f.BuildWall({-20, 0, 10}, "wallA");
            f.BuildWall({20, 0, 10}, "wallB");
        } else if (c.walls) {
            // About 32 units away, against 2 for the nearer warrior: the group counts before the
            // distance.
            wall = f.BuildWall({-25, 0, 20});
        }
        Soldier* near = nullptr;
        if (c.warriors) {
            // The farther warrior comes first in the list, so taking the first one found instead
            // of the nearest would fail.
            f.SpawnOurs(ResourceType::Warrior, {6, 0, 0});
            near = f.SpawnOurs(ResourceType::Warrior, {2, 0, 0});
        }
        // At about 1.4 units the archer is nearer than either warrior, and is still passed over
        // while a warrior stands.
        Soldier* archer = c.archers ? f.SpawnOurs(ResourceType::Archer, {1, 0, 1}) : nullptr;
        DefenseTower* tower = c.tower ? f.BuildTower({3, 0, 3}) : nullptr;
        f.player->IsAlive = c.characterAlive;
        Soldier* enemy = f.SpawnEnemy({0, 0, 0});
        f.controller->IsWarActive = true;
        enemy->StartFight();
        // Stays null in the last case, where there is nothing left to go for.
        const Transform* expected = nullptr;
        switch (c.expect) {
        case FirstWall:
            expected = &wall->GetTransform();
            break;
        case NearWarrior:
            expected = &near->GetTransform();
            break;
        case Archer:
            expected = &archer->GetTransform();
            break;
        case Tower:
            expected = &tower->GetTransform();
            break;
        case Character:
            expected = &f.player->GetTransform();
            break;
        default:
            break;
        }
        // Read before any frame has run, so the choice was made by StartFight itself from the
        // positions above.
        EXPECT_EQ(enemy->CurrentTarget(), expected);
        EXPECT_EQ(enemy->MoveType, c.expect == Nothing ? MovementType::Idle : MovementType::GoToTarget);
        // True with a dead character as well: having no wall, soldier or tower to fight is what
        // sets it, and the movement type tells whether there is someone to chase.
        EXPECT_EQ(enemy->IsAttackingPlayer(), c.expect == Character || c.expect == Nothing);
    }
}

TEST(Soldier, OursPickTheNearestEnemyAndStandIdleWhenNoneIsLeft) {
    ArmyScene f;
    Soldier* warrior = f.SpawnOurs(ResourceType::Warrior, {0, 0, 0});
    // Equal distances: the one earlier in the list.
    Soldier* first = f.SpawnEnemy({5, 0, 0});
    f.SpawnEnemy({-5, 0, 0});
    f.controller->IsWarActive = true;
    warrior->StartFight();
    EXPECT_EQ(warrior->CurrentTarget(), &first->GetTransform());

    f.enemies.enemies.clear();
    ArmyScene g;
    Soldier* lonely = g.SpawnOurs(ResourceType::Archer, {0, 0, 0});
    // Turned away on purpose, so that the return to a heading of 0 can be seen.
    lonely->GetTransform().SetEulerAngles({0, 90, 0});
    g.controller->IsWarActive = true;
    lonely->StartFight();
    EXPECT_EQ(lonely->MoveType, MovementType::Idle);
    EXPECT_EQ(lonely->CurrentTarget(), nullptr);
    g.RunFor(1.2);
    EXPECT_NEAR(lonely->GetTransform().EulerAngles().y, 0, 0.5f) << "turns to rest";
}

TEST(Soldier, TroopsJoinARunningWarAtOnce) {
    ArmyScene f;
    RunUntil(f.engine, 1.1);
    Soldier* enemy = f.SpawnEnemy({0, 0, 8});
    f.StartWar();
    // The test never calls StartFight on this one: being spawned during a war must be enough to
    // give it a target and switch on the collider through which it can be hit.
    Soldier* late = f.SpawnOurs(ResourceType::Warrior, {0, 0, 0});
    EXPECT_EQ(late->MoveType, MovementType::GoToTarget);
    EXPECT_EQ(late->CurrentTarget(), &enemy->GetTransform());
    EXPECT_TRUE(late->_lifeCollider->enabled);
}

TEST(Soldier, AWarriorAttacksWithinItsDistanceAndKeepsAttackingAFifthFurther) {
    ArmyScene f;
    Soldier* warrior = f.StandingOurs(ResourceType::Warrior, {0, 0, 0});
    // Enough health to outlast the whole test, so the target is never lost by dying.
    Soldier* enemy = f.SpawnEnemy({3.2f, 0, 0}, 100);
    Freeze(warrior);
    f.controller->IsWarActive = true;
    warrior->StartFight();
    f.RunFor(1);
    EXPECT_EQ(warrior->MoveType, MovementType::GoToTarget) << "3.2 units: squared 10.24 is out of reach";

    // Put at the warrior's own height, so that the distance is the x value alone: 3.1 squared is
    // 9.61 and within reach.
    enemy->GetTransform().SetPosition({3.1f, warrior->GetTransform().Position().y, 0});
    f.RunFor(0.25);
    EXPECT_EQ(warrior->MoveType, MovementType::Attack);
    // Beyond the distance at which an attack begins, but within the one at which it goes on: 3.4
    // squared is 11.56, under the 12 that 3.46 stands for. At 3.6 the square is 12.96 and the
    // warrior gives up. The gap keeps a target at the very edge from switching it back and forth.
    enemy->GetTransform().SetPosition({3.4f, warrior->GetTransform().Position().y, 0});
    // One strike every 1.15 s while the target stays within 3.46 units.
    f.RunFor(3.45);
    // The first blow falls 0.65 s into the attack and the others 1.15 s apart, at 1.8 and 2.95 s.
    // The fourth, at 4.1 s, is still to come, so three blows of 1 leave 97.
    EXPECT_EQ(enemy->Health, 97);
    EXPECT_EQ(warrior->MoveType, MovementType::Attack);
    EXPECT_TRUE(warrior->_animator->GetBool("Attack"));
    enemy->GetTransform().SetPosition({3.6f, warrior->GetTransform().Position().y, 0});
    // Just over one strike interval, enough for the next check of the distance to come round.
    f.RunFor(1.2);
    EXPECT_EQ(warrior->MoveType, MovementType::GoToTarget);
}

TEST(Soldier, ATargetThatDiesMidSwingIsNotStruckAndTheNextOneIsTaken) {
    ArmyScene f;
    Soldier* warrior = f.StandingOurs(ResourceType::Warrior, {0, 0, 0});
    Soldier* first = f.SpawnEnemy({2, 0, 0}, 10);
    // Out of reach at 8 units, so any health it lost would have to come from the blow meant for
    // the first one.
    Soldier* second = f.SpawnEnemy({-8, 0, 0}, 10);
    Freeze(warrior);
    f.controller->IsWarActive = true;
    warrior->StartFight();
    f.RunFor(0.55); // attacking; the blow is due 0.65 s later
    ASSERT_EQ(warrior->MoveType, MovementType::Attack);
    first->GetDamage(10, first->GetTransform().Position(), false);
    ASSERT_EQ(f.enemies.reportedDead.size(), 1u);
    // Carries the clock past the moment when the blow was due, 0.65 s on.
    f.RunFor(0.7);
    EXPECT_EQ(second->Health, 10);
    EXPECT_EQ(warrior->MoveType, MovementType::GoToTarget);
    EXPECT_EQ(warrior->CurrentTarget(), &second->GetTransform());
}

TEST(Soldier, HitsKillAtZeroAndOnlyTheCharactersLivingBlowsKnockBack) {
    struct Case {
        const char* name;
        float damage;
        bool byPlayer;
        bool dies, knockedBack;
        float z = 0; // the ground ends at 30
    };
    const Case cases[] = {
        {"an arrow", 1, false, false, false},
        {"the character's blow", 1, true, false, true},
        {"exactly the health left kills", 3, false, true, false},
        {"a fatal blow of the character", 3, true, true, false},
        {"a blow at the ground's edge never knocks off it", 1, true, false, false, 29.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmyScene f;
        Soldier* enemy = f.SpawnEnemy({0, 0, c.z}, 3);
        f.engine.Frame(kFrame);
        const Vec3 p = enemy->GetTransform().Position();
        // The blow comes from one unit behind on z, so a push away from it raises z.
        enemy->GetDamage(c.damage, p + Vec3{0, 0, -1}, c.byPlayer);
        f.RunFor(0.3);
        EXPECT_EQ(enemy->IsAlive, !c.dies);
        EXPECT_EQ(enemy->MoveType, c.dies ? MovementType::Die : MovementType::Idle);
        const float moved = enemy->GetTransform().Position().z - p.z;
        EXPECT_NEAR(moved, c.knockedBack ? 1.5f : 0, 0.05f) << "pushed away from the blow";
        if (c.dies) {
            EXPECT_EQ(f.enemies.reportedDead.size(), 1u);
            // Any value but 0 is accepted, since the test needs a death animation to be chosen and
            // not a particular one.
            EXPECT_NE(enemy->_animator->GetInteger("Death"), 0);
            EXPECT_FALSE(enemy->_lifeCollider->enabled);
            // A second hit on the body must neither lower its health below 0 nor report the death
            // again.
            enemy->GetDamage(1, p, true);
            EXPECT_EQ(enemy->Health, 3 - c.damage) << "a body takes no more hits";
        } else {
            EXPECT_EQ(enemy->Health, 3 - c.damage);
            // One hit of 1 out of 3 leaves the bar at two thirds.
            EXPECT_FLOAT_EQ(enemy->_healthbar->Fraction(), enemy->Health / 3);
        }
    }
}

TEST(Soldier, TheFallenLoseTheirColourAndAPooledCopyComesBackInIt) {
    ArmyScene f;
    Soldier* enemy = f.SpawnEnemy({0, 0, 0}, 1);
    f.engine.Frame(kFrame);
    MeshRenderer* look = enemy->Object().GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    // Kept by value, as the material's colour changes under the renderer once the enemy falls.
    const Color living = look->MainMaterial().color;
    enemy->GetDamage(1, {0, 0, -1}, false);
    f.RunFor(2);
    const Color fallen = look->MainMaterial().color;
    EXPECT_GT(glm::distance(Vec3(fallen), Vec3(living)), 0.05f) << "the body still wears its colours";
    EXPECT_FLOAT_EQ(fallen.a, living.a);

    // Returned by hand, because the pool must hold this very copy for the next spawn to take it.
    f.engine.GetPool().Return(&enemy->Object());
    Soldier* again = f.SpawnEnemy({0, 0, 0}, 1);
    ASSERT_EQ(again, enemy) << "a pooled copy is reused";
    // Exact equality: a copy that took its faded colour for the living one would grow duller with
    // each reuse.
    EXPECT_EQ(look->MainMaterial().color, living);
}

TEST(Soldier, TheCharactersToolStrikesEnemiesWithTheSwordLevelAdded) {
    ArmyScene f;
    f.controller->Data.PlayerLevels[Index(UpgradePlayerAbilities::Sword)] = 2;
    f.player->Damage = 1.5f;
    SceneObject* tool = f.engine.GetScene().CreateObject("Sword", &f.player->GetTransform());
    tool->tag = "Tool";
    auto* blade = tool->AddComponent<Collider>();
    Soldier* enemy = f.SpawnEnemy({0, 0, 0}, 10);
    Soldier* ours = f.SpawnOurs(ResourceType::Warrior, {3, 0, 0});
    // Called directly, so the result doesn't depend on a physics step finding the overlap. Damage
    // of 1.5 plus sword level 2 makes 3.5, which leaves 6.5 of 10.
    enemy->OnTriggerEntered(*blade);
    ours->OnTriggerEntered(*blade);
    EXPECT_FLOAT_EQ(enemy->Health, 10 - 3.5f);
    EXPECT_FLOAT_EQ(ours->Health, f.army->_baseWarriorHealth) << "our soldiers ignore the character's tools";
}

TEST(Soldier, AnEnemyWhoseCharacterDiedStopsStrikingAndReChecking) {
    ArmyScene f;
    f.engine.Frame(kFrame);
    Soldier* enemy = f.SpawnEnemy({0, 0, -19}, 10);
    f.StartWar();
    // With no walls, troops or towers in the scene, the character is the target from the start.
    ASSERT_TRUE(enemy->IsAttackingPlayer());
    RunUntil(f.engine, 12);
    EXPECT_FALSE(f.player->IsAlive) << "five blows of 1";
    EXPECT_EQ(f.player->Health, 0);
    // A strike or re-check that kept scheduling itself would still be in the list, long after the
    // fifth blow.
    EXPECT_EQ(PendingFor(f.engine, "Enemy"), 0u);
    EXPECT_FALSE(enemy->_animator->GetBool("Attack"));
}

// After a lost war the revive sends every raider and soldier back to the pool: a strike or
// re-check they had on the way must not follow them there.
TEST(Soldier, OneSentBackToThePoolMidFightStrikesAndReChecksNoMore) {
    enum Target { Wall, Warrior };
    for (const Target target : {Wall, Warrior}) {
        SCOPED_TRACE(target == Wall ? "striking a wall" : "striking a warrior");
        ArmyScene f;
        RunUntil(f.engine, 1.1);
        DefenseWall* wall = target == Wall ? f.BuildWall({0, 0, 0}) : nullptr;
        Soldier* warrior = target == Warrior ? f.StandingOurs(ResourceType::Warrior, {0, 0, 0}) : nullptr;
        // Both are frozen 2 units apart, which is within reach, so the fight is sure to be under
        // way when they are sent back.
        if (warrior) Freeze(warrior);
        Soldier* enemy = f.SpawnEnemy({0, 0, 2}, 100);
        Freeze(enemy);
        f.StartWar();
        f.RunFor(3);
        ASSERT_EQ(enemy->MoveType, MovementType::Attack);
        // Taken after the wall has been under attack for 3 s, so what is checked later is that it
        // loses nothing more.
        const float wallHealth = wall ? wall->CurrentHealth() : 0;

        // As the revive does it: everyone goes back at once, the war is over.
        Pool& pool = f.engine.GetPool();
        pool.Return(&enemy->Object());
        f.army->ClearArmyAfterDefeat();
        f.controller->IsWarActive = false;
        // The restored character walks over the spot where the raider stood.
        f.player->GetTransform().SetPosition({0, 0, 2.5f});
        // Many times the interval between strikes, so a leftover call has ample time to run. The
        // character stands half a unit from the raider's old place, and his untouched 5 health
        // shows that nothing struck him.
        f.RunFor(30);
        if (wall) EXPECT_EQ(wall->CurrentHealth(), wallHealth);
        EXPECT_EQ(f.player->Health, 5);
        EXPECT_TRUE(f.player->IsAlive);
        EXPECT_EQ(PendingFor(f.engine, "Enemy"), 0u);
        EXPECT_EQ(PendingFor(f.engine, "Warrior"), 0u);
    }
    // One sent home re-checks every 0.2 s until it arrives, which in the pool it never does.
    ArmyScene f;
    Soldier* warrior = f.StandingOurs(ResourceType::Warrior, {0, 0, 0});
    Freeze(warrior);
    // Ten units from home and unable to walk, so the re-checks have no natural end and only the
    // return to the pool can stop them.
    warrior->GetTransform().SetPosition(warrior->DestinationPos() + Vec3{10, 0, 0});
    warrior->FinishWarAndReturnToDefault(5);
    f.RunFor(1.5);
    // Exactly one: each re-check schedules the next, and they must not pile up.
    ASSERT_EQ(PendingFor(f.engine, "Warrior"), 1u);
    f.army->ClearArmyAfterDefeat();
    f.RunFor(2);
    EXPECT_EQ(PendingFor(f.engine, "Warrior"), 0u);
}

TEST(Soldier, AfterAWarOursHealAndWalkHome) {
    ArmyScene f;
    RunUntil(f.engine, 1.1);
    Soldier* warrior = f.SpawnOurs(ResourceType::Warrior, {0, 0, 0});
    // Its place in the army's formation, which needn't be where it was spawned.
    const Vec3 home = warrior->DestinationPos();
    Soldier* enemy = f.SpawnEnemy({0, 0, 6}, 2);
    f.StartWar();
    f.RunFor(5);
    ASSERT_FALSE(enemy->IsAlive);
    EXPECT_EQ(warrior->MoveType, MovementType::Idle) << "nobody left to fight";
    // Set by hand so that the healing shows whether or not the fight cost it any health.
    warrior->Health = 1;
    f.controller->IsWarActive = false;
    f.army->StopFight();
    // Healed within the call itself, before a frame has run; the walk home is what takes time.
    EXPECT_EQ(warrior->Health, f.army->_baseWarriorHealth);
    f.RunFor(8);
    EXPECT_EQ(warrior->MoveType, MovementType::Idle);
    // The distance is squared, but against a limit of 1 that still means within one unit of home.
    EXPECT_LT(Distance2(*warrior, home), 1);
}
} // namespace
} // namespace isle::combat_test
