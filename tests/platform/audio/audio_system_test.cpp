#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <optional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

AudioClip Clip(const std::string& name) {
    AudioClip c;
    c.name = name;
    c.samples.assign(100, 0.5f);
    return c;
}

struct Fixture {
    Engine engine;
    NullAudioBackend backend;
    AudioSystem audio{backend};
    SceneObject* object = engine.GetScene().CreateObject("speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    Fixture() {
        audio.AddClip(Clip("chop"));
        audio.AddClip(Clip("crack"));
        engine.AddSystem(&audio);
    }
    ~Fixture() { engine.RemoveSystem(&audio); }
};

TEST(AudioSystem, PlaysEveryQueuedShotOnceWithTheSourceVolumeTimesTheScale) {
    Fixture f;
    EXPECT_EQ(f.backend.loaded, (std::vector<std::string>{"chop", "crack"}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume, scale, gain;
    };
    const Case cases[] = {{1, 1, 1}, {1, 0.4f, 0.4f}, {0.5f, 0.6f, 0.3f}, {1, 3, 1}, {1, -1, 0}, {1, nan, 0}};
    for (const Case& c : cases) {
        f.backend.played.clear();
        f.source->volume = c.volume;
        // Two shots in one frame overlap: both reach the backend.
        f.source->PlayOneShot("chop", c.scale);
        f.source->PlayOneShot("crack", c.scale);
        f.engine.Frame(kFrame);
        ASSERT_EQ(f.backend.played.size(), 2u) << c.volume << " x " << c.scale;
        EXPECT_EQ(f.backend.played[0].clip, "chop");
        EXPECT_EQ(f.backend.played[1].clip, "crack");
        EXPECT_NEAR(f.backend.played[0].gain, c.gain, 1e-6f) << c.volume << " x " << c.scale;
        f.engine.Frame(kFrame); // drained: nothing repeats
        EXPECT_EQ(f.backend.played.size(), 2u);
    }
    EXPECT_EQ(f.audio.PlayedCount(), 2u * std::size(cases));
}

TEST(AudioSystem, MutedDropsShotsInsteadOfPlayingThemLater) {
    Fixture f;
    f.audio.SetMuted(true);
    EXPECT_EQ(f.backend.stops, 1); // what was sounding stops with the switch
    f.source->PlayOneShot("chop");
    f.engine.Frame(kFrame);
    f.audio.SetMuted(false);
    f.engine.Frame(kFrame);
    EXPECT_TRUE(f.backend.played.empty());
    EXPECT_TRUE(f.source->queued.empty());
    f.source->PlayOneShot("chop");
    f.engine.Frame(kFrame);
    EXPECT_EQ(f.backend.played.size(), 1u);
}

TEST(AudioSystem, APausedGameFallsSilentAndSoundsAgainWhenBack) {
    Fixture f;
    f.engine.SetPaused(true);
    f.engine.SetPaused(true); // already paused: nothing more to stop
    EXPECT_EQ(f.backend.stops, 1);
    f.engine.Frame(kFrame);
    f.engine.SetPaused(false);
    EXPECT_EQ(f.backend.stops, 1);
    f.source->PlayOneShot("chop");
    f.engine.Frame(kFrame);
    EXPECT_EQ(f.backend.played.size(), 1u);
}

TEST(AudioSystem, InactiveOrDisabledSourcesPlayNothingNowOrLater) {
    Fixture f;
    f.object->SetActive(false);
    f.source->PlayOneShot("chop");
    EXPECT_TRUE(f.source->queued.empty());

    // Asked for while active, but the object went away before the frame ended: when it comes
    // back much later, that old sound must not suddenly play.
    f.object->SetActive(true);
    f.source->PlayOneShot("chop");
    f.object->SetActive(false);
    for (int i = 0; i < 30; ++i)
        f.engine.Frame(kFrame);
    f.object->SetActive(true);
    f.engine.Frame(kFrame);
    EXPECT_TRUE(f.backend.played.empty());

    f.source->PlayOneShot("chop");
    f.source->enabled = false;
    f.engine.Frame(kFrame);
    f.source->enabled = true;
    f.engine.Frame(kFrame);
    EXPECT_TRUE(f.backend.played.empty());
}

TEST(AudioSystem, AShotAskedForBetweenFramesPlaysInTheNextFrame) {
    Fixture f;
    f.engine.Frame(kFrame);
    f.source->PlayOneShot("crack");
    f.engine.Frame(kFrame);
    ASSERT_EQ(f.backend.played.size(), 1u);
    EXPECT_EQ(f.backend.played[0].clip, "crack");
}

TEST(AudioSystem, AHeadlessRunRemembersOnlyItsLatestSounds) {
    Fixture f;
    for (int i = 0; i < 1000; ++i) {
        f.source->PlayOneShot(i % 2 ? "chop" : "crack");
        f.engine.Frame(kFrame);
    }
    EXPECT_EQ(f.audio.PlayedCount(), 1000u);
    ASSERT_FALSE(f.backend.played.empty());
    EXPECT_LE(f.backend.played.size(), 2 * NullAudioBackend::kRemembered);
    EXPECT_EQ(f.backend.played.back().clip, "chop");
}

TEST(AudioSystem, UnknownClipsAreSkippedWithoutStoppingTheOthers) {
    Fixture f;
    f.source->PlayOneShot("no_such_clip");
    f.source->PlayOneShot("chop");
    f.engine.Frame(kFrame);
    ASSERT_EQ(f.backend.played.size(), 1u);
    EXPECT_EQ(f.backend.played[0].clip, "chop");
    EXPECT_FALSE(f.audio.HasClip("no_such_clip"));
}
// Clips made later (on a thread, or only when asked for) are taken in after the first frame
// or at the first shot, whichever comes first: no shot is lost to the wait.
TEST(AudioSystem, ClipsMadeLaterArriveAfterTheFirstFrameOrForTheFirstShot) {
    for (const bool shotInFirstFrame : {true, false}) {
        SCOPED_TRACE(shotInFirstFrame ? "a shot in the first frame" : "no shot");
        Fixture f;
        int made = 0;
        f.audio.AddClipsLater(std::async(std::launch::deferred, [&made] {
            ++made;
            return std::vector<AudioClip>{Clip("late")};
        }));
        if (shotInFirstFrame) f.source->PlayOneShot("late");
        f.engine.Frame(kFrame);
        EXPECT_EQ(made, shotInFirstFrame ? 1 : 0);
        f.engine.Frame(kFrame);
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(f.audio.HasClip("late"));
        EXPECT_TRUE(f.audio.HasClip("chop")); // the clips added before stay
        EXPECT_EQ(f.backend.played.size(), shotInFirstFrame ? 1u : 0u);
    }
}

// Without a thread the clips are made a few at a time from the second frame on: the first
// frame makes none, every later frame at least one, and a shot for one not made yet has the
// rest made at once and plays.
TEST(AudioSystem, ClipsMadeInSlicesStartAfterTheFirstFrameAndNoShotWaitsForThem) {
    constexpr int kClips = 5;
    for (const bool shotInFirstFrame : {true, false}) {
        SCOPED_TRACE(shotInFirstFrame ? "a shot in the first frame" : "no shot");
        Fixture f;
        int made = 0, calls = 0;
        f.audio.AddClipsInSlices([&]() -> std::optional<AudioClip> {
            ++calls;
            if (made == kClips) return std::nullopt;
            return Clip("slice_" + std::to_string(made++));
        });
        if (shotInFirstFrame) f.source->PlayOneShot("slice_4");
        f.engine.Frame(kFrame);
        EXPECT_EQ(made, shotInFirstFrame ? kClips : 0);
        EXPECT_EQ(f.backend.played.size(), shotInFirstFrame ? 1u : 0u);
        for (int frame = 0; frame < kClips + 1; ++frame)
            f.engine.Frame(kFrame);
        EXPECT_EQ(made, kClips);
        EXPECT_EQ(calls, kClips + 1); // told once that all are made, then never asked again
        for (int i = 0; i < kClips; ++i)
            EXPECT_TRUE(f.audio.HasClip("slice_" + std::to_string(i))) << i;
        EXPECT_TRUE(f.audio.HasClip("chop"));
        EXPECT_EQ(calls, kClips + 1);
    }
}

// The browser's first drawn frame is the engine's second: told so, the slices wait past it.
TEST(AudioSystem, ClipsMadeInSlicesWaitForTheFrameTheyAreToldToStartIn) {
    Fixture f;
    int made = 0;
    f.audio.AddClipsInSlices([&]() -> std::optional<AudioClip> {
        if (made == 3) return std::nullopt;
        return Clip("slice_" + std::to_string(made++));
    });
    f.audio.MakeSlicesFromFrame(3);
    f.engine.Frame(kFrame);
    f.engine.Frame(kFrame);
    EXPECT_EQ(made, 0);
    f.engine.Frame(kFrame);
    EXPECT_GE(made, 1);
}
} // namespace
} // namespace isle
