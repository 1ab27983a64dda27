/*
 * Drives real Engine instances frame by frame to check three kinds of feedback: the limit on
 * haptic taps, the clips that sounds queue, and the point that trails the player. Each test builds
 * its own engine, adds components to its scene, moves the clock on with Frame or RunUntil and then
 * reads the result. The haptic checks depend on the engine clock, the follow checks on the number
 * of physics steps.
 */
#include <gtest/gtest.h>

#include "game/player/follow_player_point.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Steps whole frames, so the clock ends on the first frame at or past the target. The 1e-9 keeps
// rounding in the summed clock from costing one extra frame, and a target already reached runs
// none.
void RunUntil(Engine& e, double clock) {
    while (e.Clock() + 1e-9 < clock)
        e.Frame(kFrame);
}

TEST(HapticManager, LetsOneTapThroughEveryHalfSecond) {
    struct Case {
        double first, second;
        bool firstPasses, secondPasses;
    };
    // The first request passes only once the clock is past 0.5 s.
    for (Case c : {Case{1.0, 1.4, true, false}, Case{1.0, 1.6, true, true}, Case{0.4, 0.6, false, true}}) {
        Engine engine;
        auto* haptic = engine.GetScene().CreateObject("Haptic")->AddComponent<HapticManager>();
        EXPECT_EQ(HapticManager::Instance, haptic);
        RunUntil(engine, c.first);
        EXPECT_EQ(haptic->TryToCallHaptic(), c.firstPasses) << c.first;
        // The wait counts from the last request that passed: 1.0 to 1.4 is too soon, 1.0 to 1.6 is
        // enough. The request refused at 0.4 s does not restart it, or 0.6 s would fail too.
        RunUntil(engine, c.second);
        EXPECT_EQ(haptic->TryToCallHaptic(), c.secondPasses) << c.second;
    }
}

TEST(HapticManager, TapsThePlatformOnlyWhenTheGateLetsItThrough) {
    Engine engine;
    auto* haptic = engine.GetScene().CreateObject("Haptic")->AddComponent<HapticManager>();
    RunUntil(engine, 1.0);
    haptic->CallHaptic();
    haptic->CallHaptic();
    EXPECT_EQ(engine.GetHaptics().Taps(), 1u);
    RunUntil(engine, 1.6);
    haptic->CallHaptic();
    EXPECT_EQ(engine.GetHaptics().Taps(), 2u);
}

TEST(SoundManager, PlaysClipsWithTheirVolumesOnItsOwnSource) {
    Engine engine;
    SceneObject* o = engine.GetScene().CreateObject("Sound");
    auto* source = o->AddComponent<AudioSource>();
    auto* sound = o->AddComponent<SoundManager>();
    sound->_woodCrack = {"wood_crack"};
    sound->_stoneChop = {"stone_chop_0", "stone_chop_1"};
    sound->_buttonClick = "click";
    sound->WoodCrack(); // before the first frame there is no source yet
    EXPECT_TRUE(source->queued.empty());
    engine.Frame(kFrame);
    sound->WoodCrack();
    sound->ButtonClick();
    sound->AppleCrack(); // no clips: nothing
    // Enough calls for both chop clips to turn up. With one crack and one click before them the
    // queue holds 42.
    for (int i = 0; i < 40; ++i)
        sound->StoneChop();
    ASSERT_EQ(source->queued.size(), 42u);
    EXPECT_EQ(source->queued[0].clip, "wood_crack");
    EXPECT_FLOAT_EQ(source->queued[0].volumeScale, 0.4f);
    EXPECT_EQ(source->queued[1].clip, "click");
    bool saw0 = false, saw1 = false;
    for (size_t i = 2; i < source->queued.size(); ++i) {
        saw0 |= source->queued[i].clip == "stone_chop_0";
        saw1 |= source->queued[i].clip == "stone_chop_1";
    }
    EXPECT_TRUE(saw0 && saw1);
}

TEST(FollowPlayerPoint, ClosesTenPercentPerPhysicsStepAndShakesForAWhile) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* player = scene.CreateObject("Player");
    auto* follow = scene.CreateObject("Follow")->AddComponent<FollowPlayerPoint>();
    follow->_player = &player->transform;
    engine.Frame(0.02f); // first frame jumps to the player, then one step
    EXPECT_EQ(follow->GetTransform().Position(), Vec3(0));
    player->transform.SetPosition({10, 0, 0});
    // One physics step of 0.02 s per frame: a tenth of the gap of 10 gives 1.0, then a tenth of
    // the remaining 9 gives 1.9.
    engine.Frame(0.02f);
    EXPECT_NEAR(follow->GetTransform().Position().x, 1.0f, 1e-5f);
    engine.Frame(0.02f);
    EXPECT_NEAR(follow->GetTransform().Position().x, 1.9f, 1e-5f);

    follow->GetTransform().SetPosition({10, 0, 0});
    follow->Shake(0.1f);
    engine.Frame(0.02f);
    EXPECT_GT(glm::length(follow->GetTransform().Position() - Vec3(10, 0, 0)), 0.0f);
    // With the frame above this makes 0.12 s, past the 0.1 s shake.
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.02f);
    // Shake over: it settles back on the player.
    for (int i = 0; i < 200; ++i)
        engine.Frame(0.02f);
    EXPECT_NEAR(glm::length(follow->GetTransform().Position() - Vec3(10, 0, 0)), 0.0f, 1e-3f);
}
} // namespace
} // namespace isle
