/*
 * Drives a resource source through hits, healing, regrowth and contact with the player, on a clock
 * stepped by hand. All tests but the last call the source's trigger callback directly with a tool
 * collider, so a hit lands at a known time; the last leaves the hits to the character's own tool
 * rhythm. Island gives a bare game controller, while PlayerScene brings a whole character. A
 * source accepts a hit only about a second after the previous one, and the last hit time starts at
 * zero, so the clock must pass one second before the first hit and again between hits that are
 * meant to count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/upgrade_abilities.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "tests/game/player/player_fixture.h"
#include "tests/game/resources/resources_fixture.h"

namespace isle {
namespace {
using namespace resources_test;

// Counts the bodies of the whole scene. On an Island neither the source nor the tool carries a
// RigidBody, so the number is that of the pieces in flight. In a PlayerScene the character has a
// body as well and must be left out by hand.
int ActivePieces(Scene& scene) {
    return static_cast<int>(scene.FindAll<RigidBody>().size());
}

// Reads the counters now out in the scene. The tests take an empty list as proof that the counter
// went back to the pool.
std::vector<std::string> CounterTexts(Scene& scene) {
    std::vector<std::string> texts;
    for (ResourceCounter* c : scene.FindAll<ResourceCounter>())
        texts.push_back(c->_counterText->text);
    return texts;
}

// Ten pieces at two per unit give a health of 10 / 2 = 5. With power 2 the hits take 2, 2 and then
// the last 1, so 4, 8 and 10 pieces are hidden, yet the inventory gains 2 each time and ends at 6.
// The last hit is not cut down to the health that was left.
TEST(ResourceObject, HidesPiecesInListOrderAndAddsTheFullHitPower) {
    struct Case {
        int power;
        std::vector<int> hiddenAfterHit; // also the number of hits it takes
        int gathered;
    };
    // 10 pieces, 2 hidden per unit of power: a health of 5.
    for (const Case& c : {Case{1, {2, 4, 6, 8, 10}, 5}, Case{2, {4, 8, 10}, 6}}) {
        SCOPED_TRACE(c.power);
        Island island;
        // Levels start at zero and the hit power is the level plus one, hence the minus one.
        island.controller->Data.PlayerLevels[Index(UpgradePlayerAbilities::Axe)] = c.power - 1;
        ResourceObject* source = island.Source(ResourceType::Wood, 10, 2);
        Collider* tool = island.Tool({1, 1, 0});
        island.Frames(1);
        ASSERT_EQ(source->TotalHealth(), 5);
        for (size_t hit = 0; hit < c.hiddenAfterHit.size(); ++hit) {
            // 1.05 s clears the one-second gap, before the first hit as well as between hits.
            island.Run(1.05);
            ASSERT_TRUE(source->IsAlive()) << hit;
            source->OnTriggerEntered(*tool);
            EXPECT_EQ(HiddenCells(*source), c.hiddenAfterHit[hit]) << hit;
            EXPECT_TRUE(HiddenInListOrder(*source));
            // Flying pieces: power x pieces per unit, all at once.
            EXPECT_EQ(ActivePieces(island.scene), c.power) << hit;
            EXPECT_EQ(CounterTexts(island.scene), std::vector<std::string>{"+" + std::to_string(c.power)})
                << hit;
            EXPECT_TRUE(source->_fxHit->IsPlaying());
            // The effect has to move to where the tool struck, not stay at the source's own
            // position.
            EXPECT_LT(glm::distance(source->_fxHit->GetTransform().Position(), Vec3(1, 1, 0)), 1e-4f);
            island.Run(0.05);
            island.Run(1.1); // pieces and counter went back to the pool
            // Nothing may be left over here, or the next round would count this hit's pieces along
            // with its own.
            EXPECT_EQ(ActivePieces(island.scene), 0);
            EXPECT_TRUE(CounterTexts(island.scene).empty());
        }
        EXPECT_EQ(island.Count(ResourceType::Wood), c.gathered);
        EXPECT_FALSE(source->IsAlive());
        EXPECT_FALSE(source->_healthCollider->enabled);
        // The gap is waited out first, so the refusal below can only come from the source being
        // used up, not from the timing.
        island.Run(1.05);
        source->OnTriggerEntered(*tool); // used up: nothing more to take
        EXPECT_EQ(island.Count(ResourceType::Wood), c.gathered);
    }
}

TEST(ResourceObject, HitPowerFollowsTheToolOfItsType) {
    struct Case {
        ResourceType type;
        UpgradePlayerAbilities tool;
    };
    for (Case c : {Case{ResourceType::Wood, UpgradePlayerAbilities::Axe},
                   Case{ResourceType::Apple, UpgradePlayerAbilities::Hand},
                   Case{ResourceType::Stone, UpgradePlayerAbilities::Pickaxe},
                   Case{ResourceType::Ore, UpgradePlayerAbilities::Pickaxe}}) {
        Island island;
        // Four different levels make a mix-up of tools visible: a source that read the wrong entry
        // would yield another number.
        island.controller->Data.PlayerLevels = {10, 20, 30, 40};
        // 200 pieces at one per unit are more than the strongest hit can take, so the health never
        // limits the number of hidden pieces.
        ResourceObject* source = island.Source(c.type, 200, 1);
        Collider* tool = island.Tool();
        island.Run(1.5);
        source->OnTriggerEntered(*tool);
        // Level plus one again: an entry of 10 gives 11 units and 11 hidden pieces.
        const int expected = island.controller->Data.PlayerLevels[Index(c.tool)] + 1;
        EXPECT_EQ(island.Count(c.type), expected) << Index(c.type);
        EXPECT_EQ(HiddenCells(*source), expected);
    }
    // Coins grow on no tree.
    Island island;
    ResourceObject* source = island.Source(ResourceType::Coin, 4, 1);
    island.Run(1.5);
    source->OnTriggerEntered(*island.Tool());
    EXPECT_EQ(island.Count(ResourceType::Coin), 0);
    EXPECT_EQ(HiddenCells(*source), 0);
}

// Time line: refused at 0.9 s, accepted at 1.2 s, refused at 2.15 s because only 0.95 s have
// passed, accepted at 2.25 s. The gap belongs to the source and not to the collider, so a second
// tool cannot get around it.
TEST(ResourceObject, TakesOneHitPerSecondHoweverManyContacts) {
    Island island;
    ResourceObject* source = island.Source(ResourceType::Stone, 10, 1);
    Collider* pickaxe = island.Tool();
    Collider* other = island.Tool();
    SceneObject* hand = island.scene.CreateObject("Hand");
    // This collider has no "Tool" tag, which is what a source looks for in a contact.
    auto* notATool = hand->AddComponent<Collider>();
    island.Frames(1);

    island.RunUntil(0.9); // the clock starts at the last hit time: nothing in the first second
    source->OnTriggerEntered(*pickaxe);
    EXPECT_EQ(island.Count(ResourceType::Stone), 0);

    island.RunUntil(1.2);
    // A contact that is no tool must neither gather nor use up the gap, or the pickaxe hit that
    // follows at the same moment would be refused.
    source->OnTriggerEntered(*notATool);
    EXPECT_EQ(island.Count(ResourceType::Stone), 0);
    source->OnTriggerEntered(*pickaxe);
    source->OnTriggerEntered(*other);
    source->OnTriggerEntered(*pickaxe);
    EXPECT_EQ(island.Count(ResourceType::Stone), 1);
    island.Run(0.95);
    source->OnTriggerEntered(*other);
    EXPECT_EQ(island.Count(ResourceType::Stone), 1);
    island.Run(0.1);
    source->OnTriggerEntered(*other);
    EXPECT_EQ(island.Count(ResourceType::Stone), 2);
    // The refused contacts in between must not have moved the last hit time.
    EXPECT_FLOAT_EQ(source->LastHitTime(), static_cast<float>(island.engine.Clock()));
}

TEST(ResourceObject, HealsWhenLeftAloneAndRegrowsAfterBeingUsedUp) {
    constexpr float kRespawn = 4;
    {
        // Hit once and left alone: full again after the respawn time.
        Island island;
        ResourceObject* source = island.Source(ResourceType::Wood, 4, 1, kRespawn);
        island.RunUntil(1.5);
        source->OnTriggerEntered(*island.Tool());
        // The hit came at 1.5 s, so the check is due at 5.5 s: health is still 3 at 5.4 s and 4
        // again at 5.6 s.
        island.Run(kRespawn - 0.1);
        EXPECT_EQ(source->CurrentHealth(), 3);
        island.Run(0.2);
        EXPECT_EQ(source->CurrentHealth(), 4);
        EXPECT_EQ(HiddenCells(*source), 0);
    }
    {
        // Hit again in the meantime: the first check finds it touched, the second heals it.
        Island island;
        ResourceObject* source = island.Source(ResourceType::Wood, 4, 1, kRespawn);
        Collider* tool = island.Tool();
        island.RunUntil(1.5);
        source->OnTriggerEntered(*tool);
        island.Run(2);
        source->OnTriggerEntered(*tool);
        // Hits at 1.5 s and 3.5 s. The clock is now at 5.6 s, past the first check, and the health
        // must still be 2; by 7.6 s, more than four seconds after the second hit, it is full.
        island.Run(kRespawn - 2 + 0.1);
        EXPECT_EQ(source->CurrentHealth(), 2);
        EXPECT_EQ(HiddenCells(*source), 2);
        island.Run(2);
        EXPECT_EQ(source->CurrentHealth(), 4);
        EXPECT_EQ(HiddenCells(*source), 0);
    }
    {
        // Used up: back kRespawn after the last hit, popping in from nothing.
        Island island;
        // Level 5 means power 6, more than the health of 4, so a single hit uses the source up.
        island.controller->Data.PlayerLevels[Index(UpgradePlayerAbilities::Axe)] = 5;
        ResourceObject* source = island.Source(ResourceType::Wood, 4, 1, kRespawn);
        // A scale other than one shows that the pop-in ends at the container's own scale instead
        // of a fixed 1.
        source->_cellsContainer->SetLocalScale(Vec3(2));
        island.RunUntil(1.5);
        source->OnTriggerEntered(*island.Tool());
        EXPECT_FALSE(source->IsAlive());
        EXPECT_EQ(HiddenCells(*source), 4);
        island.Run(kRespawn - 0.1);
        EXPECT_FALSE(source->IsAlive());
        // The extra frame lets the regrowth happen, but is short enough to catch the container
        // while it is still growing.
        island.Run(0.1 + kFrame);
        EXPECT_TRUE(source->IsAlive());
        EXPECT_TRUE(source->_healthCollider->enabled);
        EXPECT_EQ(source->CurrentHealth(), 4);
        EXPECT_EQ(HiddenCells(*source), 0);
        EXPECT_LT(source->_cellsContainer->LocalScale().x, 2.0f);
        island.Run(0.5);
        EXPECT_EQ(source->_cellsContainer->LocalScale(), Vec3(2));
    }
}

TEST(ResourceObject, TurnsAndSizesItselfOnceAndPulsesOnAHit) {
    Island island;
    ResourceObject* source = island.Source(ResourceType::Ore, 6, 2);
    SceneObject& o = source->Object();
    o.transform.SetLocalScale(Vec3(2));
    island.Frames(1);
    const Vec3 euler = o.transform.LocalEulerAngles();
    const Vec3 scale = o.transform.LocalScale();
    EXPECT_EQ(euler.x, 0);
    EXPECT_EQ(euler.z, 0);
    EXPECT_NEAR(euler.y, std::round(euler.y), 1e-3);
    // The random size stays within a fifth of the scale set beforehand: 2 x 0.8 = 1.6 up to 2 x
    // 1.2 = 2.4, the same on all three axes. The turn is about the vertical axis only, in whole
    // degrees.
    EXPECT_GE(scale.x, 1.6f);
    EXPECT_LE(scale.x, 2.4f);
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    island.Frames(10);
    EXPECT_EQ(o.transform.LocalScale(), scale);

    // Sound and haptic tap, from the managers in the scene.
    SceneObject* feedback = island.scene.CreateObject("Feedback");
    auto* audio = feedback->AddComponent<AudioSource>();
    auto* sound = feedback->AddComponent<SoundManager>();
    // With one clip in each list, the queued name tells which list the source asked for.
    sound->_oreChop = {"ore_chop"};
    sound->_oreCrack = {"ore_crack"};
    feedback->AddComponent<HapticManager>();
    island.RunUntil(1.5);
    source->OnTriggerEntered(*island.Tool());
    EXPECT_EQ(island.engine.GetHaptics().Taps(), 1u);
    island.Run(0.1);
    // The pulse peaks at 1.1 after 0.1 s and must be back at exactly 1 before the next hit, or
    // repeated hits would let the container drift in size.
    EXPECT_NEAR(source->_cellsContainer->LocalScale().x, 1.1f, 1e-4);
    island.Run(0.3);
    EXPECT_EQ(source->_cellsContainer->LocalScale(), Vec3(1));
    island.Run(1);
    source->OnTriggerEntered(*island.Tool());
    island.Run(1.1);
    source->OnTriggerEntered(*island.Tool());
    // Six pieces at two per unit give a health of 3, so the third hit uses the source up and plays
    // the crack in place of the chop.
    ASSERT_EQ(audio->queued.size(), 3u);
    EXPECT_EQ(audio->queued[0].clip, "ore_chop");
    EXPECT_EQ(audio->queued[2].clip, "ore_crack");
    EXPECT_EQ(island.engine.GetHaptics().Taps(), 3u);
}
TEST(ResourceObject, AUsedUpSourceLeavesThePlayersHitTargetsAndItsPiecesFlyToThePlayer) {
    for (bool secondTarget : {false, true}) {
        SCOPED_TRACE(secondTarget);
        testing::PlayerScene island;
        Scene& scene = island.engine.GetScene();
        // The character stands 6 units from the sources, so a piece found within 1 unit of it has
        // really flown there.
        island.player->GetTransform().SetPosition({6, 0, 0});
        ResourceObject* tree = MakeSource(scene, ResourceType::Wood, 2, 1);
        ResourceObject* rock = MakeSource(scene, ResourceType::Stone, 2, 1);
        testing::RunUntil(island.engine, 1.5);
        // Entering the health collider is what makes a source a hit target of the player; the
        // tools show only while there is a target.
        island.player->OnTriggerEntered(*tree->_healthCollider);
        if (secondTarget) island.player->OnTriggerEntered(*rock->_healthCollider);
        testing::RunUntil(island.engine, 2);
        ASSERT_FALSE(island.player->ShownTools().empty());
        Collider& tool = *island.player->_toolsColliders.front();

        tree->OnTriggerEntered(tool);
        // 0.9 s after the hit the piece is near the end of its flight but not yet pooled.
        testing::RunUntil(island.engine, 2.9);
        // Close to the player before they go back to the pool.
        int pieces = 0;
        for (RigidBody* piece : scene.FindAll<RigidBody>()) {
            if (&piece->Object() == &island.player->Object()) continue;
            ++pieces;
            EXPECT_LT(
                glm::distance(piece->GetTransform().Position(), island.player->GetTransform().Position()),
                1.0f);
        }
        EXPECT_EQ(pieces, 1);
        testing::RunUntil(island.engine, 3.1);
        tree->OnTriggerEntered(tool);
        EXPECT_FALSE(tree->IsAlive());
        // Using up the tree must remove that one target. With the rock still in reach the tools
        // stay out; without it they are put away.
        const std::vector<SceneObject*> left =
            secondTarget ? std::vector<SceneObject*>{&rock->Object()} : std::vector<SceneObject*>{};
        EXPECT_EQ(island.player->ActiveHitObjects(), left);
        EXPECT_EQ(island.player->ShownTools().empty(), !secondTarget);
    }
}
TEST(ResourceObject, APlayerStandingInASourceHitsItInTheRhythmUntilItIsUsedUp) {
    testing::PlayerScene island;
    Scene& scene = island.engine.GetScene();
    // Without gravity the character stays put for the whole run and never leaves the tree's
    // collider by falling.
    island.body->useGravity = false;
    auto* reach = island.player->Object().AddComponent<Collider>();
    reach->isTrigger = true;
    reach->shape = Collider::Shape::Sphere;
    reach->center = {0, 1, 0};
    testing::RunUntil(island.engine, 1.5); // what stood there at the start does not count
    // The long respawn of 30 s keeps the tree from healing or growing back before the checks at 14
    // s.
    ResourceObject* tree = MakeSource(scene, ResourceType::Wood, 5, 1, 30);
    tree->_healthCollider->center = {0, 2, 0};
    tree->_healthCollider->size = {3, 4, 3};
    // The tools open and close in the rhythm while the character stands in the tree.
    testing::RunUntil(island.engine, 14);
    EXPECT_EQ(island.controller->Data.ResourceCountList[Index(ResourceType::Wood)], 5);
    EXPECT_FALSE(tree->IsAlive());
    EXPECT_TRUE(island.player->ActiveHitObjects().empty());
    EXPECT_TRUE(island.player->ShownTools().empty());
    // Grown back around the character: it is a target again, and hit again.
    testing::RunUntil(island.engine, tree->LastHitTime() + 30.1);
    EXPECT_TRUE(tree->IsAlive());
    EXPECT_EQ(island.player->ActiveHitObjects(), std::vector<SceneObject*>{&tree->Object()});
    testing::RunUntil(island.engine, island.engine.Clock() + 2);
    EXPECT_GT(island.controller->Data.ResourceCountList[Index(ResourceType::Wood)], 5);
}
} // namespace
} // namespace isle
