/*
 * Checks the character's walking, tools, zones, blows, death and restart. The tests call its entry
 * points directly, such as MovePlayer, OnTriggerEntered and GetDamage, and step the engine by
 * hand; RunUntil takes a time on the engine's clock. As triggers of the first second are ignored,
 * a test that needs a zone to count first runs the clock past 1 s. Each scene is built afresh, so
 * its clock, animator and recorded calls start anew.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/player/zone_owners.h"
#include "tests/game/player/player_fixture.h"

namespace isle {
namespace {
using testing::kFrame;
using testing::PlayerScene;
using testing::RunUntil;

float Yaw(const Player* p) {
    return p->GetTransform().EulerAngles().y;
}

// A drag towards world yaw `degrees`: the joystick's up is the world's +z.
Vec3 DragTowards(float degrees) {
    // Unit length, with yaw measured from up towards right: 0 degrees gives {0, 1, 0} and 90 gives
    // {1, 0, 0}.
    const float r = glm::radians(degrees);
    return {std::sin(r), std::cos(r), 0};
}

TEST(Player, TurnsThirtyPercentOfTheRemainingYawPerFrameTheShortWayRound) {
    struct Case {
        float from, to, afterOne;
    };
    // From 350 to 10 the short way is +20, and 30% of that is 6, giving 356; from 10 to 350 it is
    // -20, giving 4. The half turn from 90 to 270 goes upwards by 54 to 144.
    for (Case c : {Case{0, 90, 27}, Case{350, 10, 356}, Case{10, 350, 4}, Case{90, 270, 144}}) {
        PlayerScene s;
        s.player->GetTransform().SetEulerAngles({0, c.from, 0});
        s.player->MovePlayer(DragTowards(c.to));
        EXPECT_NEAR(s.player->TargetAngleY(), c.to, 1e-2f);
        // The body moves along the facing it has now, not the one it turns to.
        const Vec3 v = s.body->velocity;
        // The drag's y becomes the world's z, as the character walks on the ground plane.
        const Vec3 facing{DragTowards(c.from).x, 0, DragTowards(c.from).y};
        EXPECT_NEAR(glm::dot(glm::normalize(v), facing), 1, 1e-4f) << c.from;
        // The velocity is set by MovePlayer itself and scales with the frame time: at 1/60 s it is
        // about 3.33. The turn, by contrast, waits for the next frame.
        EXPECT_NEAR(glm::length(v), s.engine.DeltaTime() * 200, 1e-3f);
        s.engine.Frame(kFrame);
        const float yaw = Yaw(s.player);
        // The angle may come back negative, so it is wrapped into 0 to 360 first: -4 becomes 356.
        EXPECT_NEAR(std::fmod(yaw + 360, 360), c.afterOne, 1e-2f) << c.from << "->" << c.to;
        EXPECT_NEAR(s.player->GetTransform().EulerAngles().x, 0, 1e-3f);
        // The speed does not depend on how far the thumb is dragged.
        s.player->MovePlayer(DragTowards(c.to) * 7.0f);
        EXPECT_NEAR(glm::length(s.body->velocity), s.engine.DeltaTime() * 200, 1e-3f);
    }
}

TEST(Player, WalkStateFollowsTheJoystickAndTheReleaseKeepsTheVelocity) {
    PlayerScene s;
    s.player->StartMovePlayer();
    EXPECT_EQ(s.player->State, Player::States::Walk);
    EXPECT_EQ(s.animator->GetLayerWeight(1), 1);
    s.player->MovePlayer({1, 0, 0});
    EXPECT_TRUE(s.animator->GetBool("Walk"));
    const Vec3 v = s.body->velocity;
    // No frame runs between the move and the release, so an equal velocity below means that
    // FinishMovePlayer itself left it alone.
    s.player->FinishMovePlayer();
    EXPECT_EQ(s.player->State, Player::States::Idle);
    EXPECT_FALSE(s.animator->GetBool("Walk"));
    EXPECT_EQ(s.animator->GetLayerWeight(1), 0);
    EXPECT_EQ(s.body->velocity, v);
}

TEST(Player, TriggersOfTheFirstSecondAreIgnoredEvenWhileStayingInside) {
    PlayerScene s;
    SceneObject* tree = s.Zone("Wood");
    // Still inside the first second. The tree is not left afterwards, so the check at 1.5 s shows
    // that an ignored entry is not made up for later; it takes a new leave and enter to count.
    RunUntil(s.engine, 0.9);
    s.player->OnTriggerEntered(s.Of(tree));
    RunUntil(s.engine, 1.5);
    EXPECT_TRUE(s.player->ActiveHitObjects().empty());
    EXPECT_FALSE(s.animator->GetBool("Hit"));
    EXPECT_FALSE(s.ToolShown(s.player->_axe));
    s.player->OnTriggerLeft(s.Of(tree));
    s.player->OnTriggerEntered(s.Of(tree));
    EXPECT_EQ(s.player->ActiveHitObjects().size(), 1u);
    EXPECT_TRUE(s.animator->GetBool("Hit"));
}

TEST(Player, ShowsToolsByTargetTagAfterAQuarterSecond) {
    PlayerScene s;
    RunUntil(s.engine, 1.1);
    SceneObject* tree = s.Zone("Wood");
    SceneObject* stone = s.Zone("Stone");
    s.player->OnTriggerEntered(s.Of(tree));
    s.player->OnTriggerEntered(s.Of(stone));
    s.player->OnTriggerEntered(s.Of(tree)); // held once
    EXPECT_EQ(s.player->ActiveHitObjects().size(), 2u);
    // The targets were entered at about 1.1 s. At 1.3 s only 0.2 s have passed and the hand is
    // still empty; at 1.4 s the quarter second is over.
    RunUntil(s.engine, 1.3);
    EXPECT_FALSE(s.ToolShown(s.player->_axe));
    RunUntil(s.engine, 1.4);
    EXPECT_TRUE(s.ToolShown(s.player->_axe));
    EXPECT_TRUE(s.ToolShown(s.player->_pickaxe));
    // Leaving one target keeps both tools until nothing is left to hit.
    s.player->OnTriggerLeft(s.Of(tree));
    EXPECT_TRUE(s.ToolShown(s.player->_axe));
    EXPECT_TRUE(s.animator->GetBool("Hit"));
    s.player->OnTriggerLeft(s.Of(stone));
    EXPECT_TRUE(s.player->ShownTools().empty());
    EXPECT_FALSE(s.animator->GetBool("Hit"));

    // The apple tree alone hides the other tools at once; the hand comes later.
    s.player->OnTriggerEntered(s.Of(tree));
    s.player->OnTriggerEntered(s.Of(s.Zone("Enemy")));
    // Long enough for the tools of the tree and the enemy to come out, so that the apple tree has
    // something to hide.
    RunUntil(s.engine, s.engine.Clock() + 0.3);
    SceneObject* apple = s.Zone("Apple");
    s.player->OnTriggerEntered(s.Of(apple));
    EXPECT_TRUE(s.player->ShownTools().empty());
    // The hand keeps the same delay: not there 0.2 s after entering, there after 0.3 s. It is then
    // the only tool, although the tree and the enemy are still in the list.
    RunUntil(s.engine, s.engine.Clock() + 0.2);
    EXPECT_FALSE(s.ToolShown(s.player->_hand));
    RunUntil(s.engine, s.engine.Clock() + 0.1);
    EXPECT_EQ(s.player->ShownTools(), std::vector<std::string>{"hand"});

    // A used-up source is taken out of the list like a left one.
    s.player->RemoveActiveObject(apple);
    // The tree and the enemy remain, and tools are put away only when the list is empty, so the
    // hand stays.
    EXPECT_TRUE(s.ToolShown(s.player->_hand));
    s.player->RemoveActiveObject(tree);
    // The enemy zone was created inline and no pointer to it was kept; with the others gone it is
    // the front entry.
    s.player->RemoveActiveObject(s.player->ActiveHitObjects().front());
    EXPECT_TRUE(s.player->ShownTools().empty());
}

TEST(Player, TargetLeftBeforeItsToolShowsLeavesTheHandEmpty) {
    PlayerScene s;
    RunUntil(s.engine, 1.1);
    SceneObject* tree = s.Zone("Wood");
    s.player->OnTriggerEntered(s.Of(tree));
    RunUntil(s.engine, 1.2);
    // Left about 0.1 s after entering, while the tool is still due. By 1.6 s the delay is long
    // past, so a show that had not been dropped would be visible.
    s.player->OnTriggerLeft(s.Of(tree));
    RunUntil(s.engine, 1.6);
    EXPECT_TRUE(s.player->ShownTools().empty());
}

// Records calls for all four kinds of zone owner in one list, with a different word for each call.
// One component can thus serve every tag, and a call through the wrong interface shows up as a
// wrong word. A clone starts with an empty list.
struct Owners : Component, IslandZoneOwner, BuildZoneOwner, BuildInteractionZoneOwner, UniversityZoneOwner {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Owners>(); }
    void StartGettingResourcesFromPlayer() override { calls.push_back("start"); }
    void StopGettingResourcesFromPlayer() override { calls.push_back("stop"); }
    void CheckToShowDeployButtons() override { calls.push_back("deploy"); }
    void HideDeployButtons() override { calls.push_back("hideDeploy"); }
    void ShowUpgradeMenu() override { calls.push_back("menu"); }
    void HideUpgradeMenu() override { calls.push_back("hideMenu"); }
    std::vector<std::string> calls;
};

TEST(Player, ZonesCallTheNearestOwnerOnceAndOwnerlessZonesDoNothing) {
    struct Case {
        const char* tag;
        std::vector<std::string> enterLeave;
        size_t Player::*unused;
    };
    for (const auto& [tag, expected] : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"IslandProccessZone", {"start", "stop"}},
             {"BuildProccessZone", {"start", "stop"}},
             {"BuildInteractionZone", {"deploy", "hideDeploy"}},
             {"UniversityInteractionZone", {"menu", "hideMenu"}}}) {
        PlayerScene s;
        RunUntil(s.engine, 1.1);
        // The chain is Far, Building, Mid, zone. Mid has no owner, so the search has to climb past
        // it, and it must stop at Building without reaching Far.
        SceneObject* far = s.engine.GetScene().CreateObject("Far");
        auto* farOwner = far->AddComponent<Owners>();
        SceneObject* building = s.engine.GetScene().CreateObject("Building", &far->transform);
        auto* owner = building->AddComponent<Owners>();
        SceneObject* zone =
            s.Zone(tag, &s.engine.GetScene().CreateObject("Mid", &building->transform)->transform);
        s.player->OnTriggerEntered(s.Of(zone));
        // The repeated enter and the repeated leave must add no calls, so the list stays at one
        // pair.
        s.player->OnTriggerEntered(s.Of(zone));
        s.player->OnTriggerLeft(s.Of(zone));
        s.player->OnTriggerLeft(s.Of(zone));
        EXPECT_EQ(owner->calls, expected) << tag;
        EXPECT_TRUE(farOwner->calls.empty()) << tag;
        // A zone without a parent has no owner to find: entering and leaving it must work and
        // leave the recorded calls unchanged.
        SceneObject* lonely = s.Zone(tag);
        s.player->OnTriggerEntered(s.Of(lonely));
        s.player->OnTriggerLeft(s.Of(lonely));
        EXPECT_EQ(owner->calls, expected) << tag;
    }
}

TEST(Player, RestoredAfterDeathItTellsEveryZoneItFellInThatItLeft) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"IslandProccessZone", {"start", "stop"}},
        {"BuildProccessZone", {"start", "stop"}},
        {"BuildInteractionZone", {"deploy", "hideDeploy"}},
        {"UniversityInteractionZone", {"menu", "hideMenu"}}};
    for (const auto& [tag, expected] : cases) {
        SCOPED_TRACE(tag);
        PlayerScene s;
        RunUntil(s.engine, 1.1);
        SceneObject* building = s.engine.GetScene().CreateObject("Building");
        auto* owner = building->AddComponent<Owners>();
        SceneObject* zone = s.Zone(tag, &building->transform);
        s.player->OnTriggerEntered(s.Of(zone));
        // Far more than the full health of 10, so one blow is fatal while the character is still
        // in the zone.
        s.player->GetDamage(100);
        s.player->RestoreAfterDeath();
        EXPECT_EQ(owner->calls, expected);
        // The leave that the physics reports later is not a second one.
        s.player->OnTriggerLeft(s.Of(zone));
        EXPECT_EQ(owner->calls, expected);
    }
}

TEST(Player, HitRhythmOpensTheToolCollidersInItsWindows) {
    PlayerScene s;
    s.animator->SetBool("Hit", true);
    s.engine.Frame(kFrame);
    ASSERT_EQ(s.animator->CurrentState(), "Hit");
    // Taken once the animator is in the Hit state; the sample times below count from here.
    const double start = s.engine.Clock();
    struct Sample {
        double at;
        bool open;
    };
    // The pattern repeats every 1.2 s: 0.3, 1.5 and 2.7 are the same point of the swing and all
    // open, as 0.2, 1.4 and 2.6 would all be closed. The samples lie to both sides of each edge
    // rather than on it, as the clock moves in whole frames.
    for (Sample p : {Sample{0.1, false}, Sample{0.22, false}, Sample{0.3, true}, Sample{0.55, true},
                     Sample{0.65, false}, Sample{1.0, false}, Sample{1.4, false}, Sample{1.5, true},
                     Sample{1.75, true}, Sample{1.85, false}, Sample{2.6, false}, Sample{2.7, true}}) {
        RunUntil(s.engine, start + p.at);
        EXPECT_EQ(s.HitCollidersOpen(), p.open) << p.at;
    }
    // Leaving the hit state closes them at once.
    s.animator->SetBool("Hit", false);
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.animator->CurrentState(), "Idle");
    for (Collider* c : s.player->_toolsColliders)
        EXPECT_FALSE(c->enabled);
}

TEST(Player, BlowShakesAndUpdatesTheBarFatalBlowStopsEverything) {
    PlayerScene s;
    s.player->StartFight();
    // The blows of this test add up to the full health of 10: 3 leaves 7, which the bar shows as
    // 0.70, 1 leaves 6, and the last 6 leaves exactly 0, which already counts as dead.
    s.player->GetDamage(3);
    EXPECT_TRUE(s.player->IsAlive);
    EXPECT_EQ(s.healthbar.calls, (std::vector<std::string>{"show", "value 0.70"}));
    const double blowAt = s.engine.Clock();
    RunUntil(s.engine, blowAt + 0.25);
    EXPECT_NEAR(s.noise->amplitudeGain, 0.2f, 0.02f);
    // A blow 0.3 s after another restarts the shake from 0 for a full second.
    RunUntil(s.engine, blowAt + 0.3);
    s.player->GetDamage(1);
    EXPECT_LT(s.noise->amplitudeGain, 0.05f);
    // Half a second after the second blow. The gain is 0.4, twice the 0.2 seen a quarter second
    // after the first one, so the shake climbs evenly from 0.
    RunUntil(s.engine, blowAt + 0.8);
    EXPECT_NEAR(s.noise->amplitudeGain, 0.4f, 0.02f);
    RunUntil(s.engine, blowAt + 1.2);
    EXPECT_GT(s.noise->amplitudeGain, 0.03f); // the first shake would be over by now
    RunUntil(s.engine, blowAt + 1.4);
    EXPECT_NEAR(s.noise->amplitudeGain, 0, 1e-3f);

    // Sets the joystick, the walk, the hit animation and the tool colliders going, so that the
    // checks after the fatal blow have something to find stopped.
    s.ui->StartMovePlayer();
    s.player->MovePlayer({0, 1, 0});
    s.animator->SetBool("Hit", true);
    s.player->EnableHitColliders();
    s.healthbar.calls.clear();
    struct LosePanel : LosePanelHooks {
        int shown = 0;
        void ShowLosePanel() override { ++shown; }
    } losePanel;
    s.controller->LosePanel = &losePanel;
    s.controller->IsWarActive = true; // only a war can be lost
    s.player->GetDamage(6);
    EXPECT_FALSE(s.player->IsAlive);
    EXPECT_EQ(losePanel.shown, 1) << "the fatal blow lost the war";
    // The panel is declared after the scene and is destroyed before it, so the controller must not
    // keep the pointer.
    s.controller->LosePanel = nullptr;
    // Hidden by the blow, and again as the lost war stops the character.
    EXPECT_EQ(s.healthbar.calls, (std::vector<std::string>{"hide", "hide"}));
    EXPECT_FALSE(s.animator->GetBool("Hit"));
    EXPECT_FALSE(s.animator->GetBool("Walk"));
    EXPECT_FALSE(s.HitCollidersOpen());
    EXPECT_FALSE(s.ui->IsMovingPlayer());
    EXPECT_EQ(s.player->State, Player::States::Idle);
    const double fatalAt = s.engine.Clock();
    // The rise is that of an ordinary blow, but this shake is over by 0.6 s, while the one above
    // was still going 0.9 s after its blow.
    RunUntil(s.engine, fatalAt + 0.25);
    EXPECT_NEAR(s.noise->amplitudeGain, 0.2f, 0.02f);
    RunUntil(s.engine, fatalAt + 0.6);
    EXPECT_NEAR(s.noise->amplitudeGain, 0, 1e-3f);
    const int death = s.animator->GetInteger("Death");
    // The animation is drawn at random, so either number is right, but the animator's state has to
    // match it.
    EXPECT_TRUE(death == 1 || death == 2);
    EXPECT_EQ(s.animator->CurrentState(), death == 1 ? "Death1" : "Death2");

    // Dead: no walking, no turning, no zones.
    const float yaw = Yaw(s.player);
    s.body->isKinematic = true; // only the character itself could change its velocity now
    const Vec3 v = s.body->velocity;
    s.player->MovePlayer({1, 0, 0});
    s.engine.Frame(kFrame);
    EXPECT_EQ(s.body->velocity, v);
    EXPECT_FLOAT_EQ(Yaw(s.player), yaw);
    // The clock is past the first second, so it is death and not the opening delay that turns this
    // zone away.
    RunUntil(s.engine, 1.2);
    s.player->OnTriggerEntered(s.Of(s.Zone("Wood")));
    EXPECT_TRUE(s.player->ActiveHitObjects().empty());
}

TEST(Player, BothDeathAnimationsHappen) {
    std::set<int> seen;
    // Each seed gives a new scene with its own random draw. The loop ends as soon as both
    // animations have been seen and gives up after 16 seeds, in which case the check below fails.
    for (uint64_t seed = 1; seed <= 16 && seen.size() < 2; ++seed) {
        PlayerScene s(seed);
        s.player->GetDamage(100);
        seen.insert(s.animator->GetInteger("Death"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST(Player, RestoreAfterDeathStartsAfreshAtTheStartPoint) {
    PlayerScene s;
    RunUntil(s.engine, 1.1);
    const Vec3 start = s.player->StartPosition();
    // Puts an entry into each of the four lists that are checked for being empty after the
    // restart.
    for (const char* tag : {"Wood", "IslandProccessZone", "BuildProccessZone", "BuildInteractionZone"})
        s.player->OnTriggerEntered(s.Of(s.Zone(tag)));
    RunUntil(s.engine, 1.5);
    // Without a tool in hand here, the later check that none is shown would prove nothing.
    ASSERT_EQ(s.player->ShownTools().size(), 1u);
    s.player->GetTransform().SetPosition({5, 0, 7});
    s.player->MovePlayer({1, 0, 0});
    s.player->GetDamage(100);
    // Lets the death play for a frame before the restart, and the calls it made on the bar are
    // cleared so that only those of the restart are compared.
    s.engine.Frame(kFrame);
    s.healthbar.calls.clear();

    s.player->RestoreAfterDeath();
    EXPECT_TRUE(s.player->IsAlive);
    EXPECT_FLOAT_EQ(s.player->Health, 10);
    EXPECT_EQ(s.player->GetTransform().Position(), start);
    EXPECT_EQ(s.player->TargetAngleY(), 0);
    EXPECT_EQ(s.healthbar.calls, (std::vector<std::string>{"hide", "value 1.00"}));
    EXPECT_EQ(s.player->State, Player::States::Idle);
    EXPECT_EQ(s.animator->GetInteger("Death"), 0);
    // No frame has run since the restart, so the animator must be back in Idle at once and not on
    // its next step.
    EXPECT_EQ(s.animator->CurrentState(), "Idle");
    EXPECT_TRUE(s.player->ShownTools().empty());
    EXPECT_FALSE(s.HitCollidersOpen());
    EXPECT_TRUE(s.player->ActiveHitObjects().empty());
    EXPECT_TRUE(s.player->ActiveIslandProccesses().empty());
    EXPECT_TRUE(s.player->ActiveBuildingProccesses().empty());
    EXPECT_TRUE(s.player->BuildInteractions().empty());
    // It turns back to yaw 0.
    for (int i = 0; i < 40; ++i)
        s.engine.Frame(kFrame);
    // The target yaw is 0 at once, but the body gets there by 30% of the rest per frame; after 40
    // frames less than a millionth of the angle is left. The wrap maps a yaw just below 360 to
    // just below 0: 359.95 becomes -0.05.
    EXPECT_NEAR(std::fmod(Yaw(s.player) + 180, 360) - 180, 0, 0.1f);
}
} // namespace
} // namespace isle
