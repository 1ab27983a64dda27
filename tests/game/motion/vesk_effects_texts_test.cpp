/*
 * Checks effects that pass through several phases and texts that count up or down. Slow motion and
 * camera shake are sampled after each frame, which gives the length of a phase as well as its
 * values. The text tests either gather the sequence of displayed strings through Texts or compare
 * single strings after a known number of frames. The first write happens in the start call, so the
 * first sample is taken before a frame runs. A timer that is still running is stopped before the
 * next one starts on the same text, or both would write to it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/motion/vesk_library.h"
#include "tests/game/motion/motion_fixture.h"

namespace isle {
namespace {
using namespace motion_test;

TEST(VeskEffects, SlowMotionSlowsHoldsAndRecovers) {
    MotionFixture f;
    Engine& e = f.engine;
    RoutineHandle h = f.Start(VeskLibrary::SlowMotion(1));
    EXPECT_FLOAT_EQ(e.TimeScale(), 0.9f); // first slowing step in the start call
    // The start call counts as step one. 0.9^21 is about 0.109 and 0.9^22 about 0.0985, so it
    // takes 22 steps to get below 0.1.
    int slowing = 1;
    while (e.TimeScale() > 0.1f) {
        f.Frames(1);
        ++slowing;
        // The fixed step has to shrink along with the time scale, for example to 0.018 at 0.9.
        EXPECT_FLOAT_EQ(e.FixedStep(), e.TimeScale() * 0.02f);
    }
    EXPECT_EQ(slowing, 22);
    EXPECT_NEAR(e.TimeScale(), 0.0985f, 0.0001f);

    // The hold: 0.1 s of game time at about a tenth of the speed, one real second.
    const float held = e.TimeScale();
    const double holdStart = e.Clock();
    int holdFrames = 0;
    while (e.TimeScale() == held) {
        f.Frames(1);
        ++holdFrames;
    }
    // The clock runs on scaled time: 0.1 / 0.0985 is about 1.015 real seconds, or 61 frames.
    EXPECT_NEAR(holdFrames, 61, 1);
    EXPECT_NEAR(e.Clock() - holdStart, 0.1, 0.002);

    // The hold loop ended on the first recovery step, so entry 0 is already 0.0985 * 1.1, about
    // 0.108.
    std::vector<float> recovering{e.TimeScale()};
    while (f.Running(h)) {
        f.Frames(1);
        recovering.push_back(e.TimeScale());
    }
    // 25 multiplications by 1.1, the last overshooting for one frame, then exactly 1.
    ASSERT_EQ(recovering.size(), 26u);
    EXPECT_NEAR(recovering[24], 1.067f, 0.001f);
    EXPECT_EQ(recovering[25], 1.0f);
    EXPECT_EQ(e.FixedStep(), 0.02f);
}

TEST(VeskEffects, SmoothCameraShakeRisesAndFallsBackToExactlyZero) {
    MotionFixture f;
    auto* noise = f.Object()->AddComponent<CameraNoise>();
    RoutineHandle h = f.Start(VeskLibrary::SmoothCameraShake(noise, 2, 1));
    // The rise takes half of the one second, so a frame is 1/30 of the way to 2.
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2 * kFrame / 0.5f);
    std::vector<float> amplitude{noise->amplitudeGain};
    while (f.Running(h)) {
        f.Frames(1);
        amplitude.push_back(noise->amplitudeGain);
    }
    const size_t peak = std::max_element(amplitude.begin(), amplitude.end()) - amplitude.begin();
    EXPECT_EQ(amplitude[peak], 2);
    EXPECT_NEAR(peak, 30, 1); // about half a second of game time
    EXPECT_TRUE(std::is_sorted(amplitude.begin(), amplitude.begin() + peak + 1));
    EXPECT_TRUE(std::is_sorted(amplitude.begin() + peak, amplitude.end(), std::greater<float>()));
    EXPECT_EQ(amplitude.back(), 0);
    EXPECT_NEAR(amplitude.size(), 63, 2);
}

TEST(VeskEffects, SmoothDisableRigidbodyBrakesForAHundredFrames) {
    MotionFixture f;
    auto* body = f.Object()->AddComponent<RigidBody>();
    body->useGravity = false; // only the braking acts on it
    body->angularDamping = 0;
    body->velocity = {10, -4, 2};
    body->angularVelocity = {0, 3, 0};
    RoutineHandle h = f.Start(VeskLibrary::SmoothDisableRigidbody(body));
    // Built by repeated multiplication because the velocity is compared exactly and pow could
    // round differently. After 100 steps the 10 is down to about 0.059.
    Vec3 expected{10, -4, 2};
    expected *= 0.95f;
    EXPECT_EQ(body->velocity, expected);
    f.Frames(99);
    for (int i = 1; i < 100; ++i)
        expected *= 0.95f;
    EXPECT_EQ(body->velocity, expected);
    EXPECT_NEAR(body->angularVelocity.y, 3 * std::pow(0.95f, 100.0f), 1e-5f);
    // The step after the hundredth brake only ends the routine; the small remaining velocity is
    // not set to zero.
    f.Frames(1);
    EXPECT_FALSE(f.Running(h));
    EXPECT_EQ(body->velocity, expected);
}

// Runs a started routine to its end and returns the texts in order, dropping repeats in a row. The
// first entry is the text left by the start call.
std::vector<std::string> Texts(MotionFixture& f, UIText& text, RoutineHandle h) {
    std::vector<std::string> seen{text.text};
    while (f.Running(h)) {
        f.Frames(1);
        if (text.text != seen.back()) seen.push_back(text.text);
    }
    return seen;
}

TEST(VeskTexts, ChangeNumberSmoothCountsAStretchPlusOnePerFrame) {
    MotionFixture f;
    SceneObject* counter = f.Object();
    auto* text = counter->AddComponent<UIText>();
    const std::vector<std::string> up =
        Texts(f, *text, f.Start(VeskLibrary::ChangeNumberSmooth(counter, 0, 100, 10)));
    // Each frame adds a tenth of the remaining distance plus 1, and the text drops the fraction: 0
    // + 10 + 1 = 11, then 11 + 8.9 + 1 = 20.9, shown as 20. After 97.96 the next sum would be
    // 99.17, but the count ends on the target itself.
    EXPECT_EQ(up,
              (std::vector<std::string>{"11", "20", "29", "37", "45", "51", "57", "62", "67", "71", "75",
                                        "78", "82", "84", "87", "89", "91", "93", "95", "96", "97", "100"}));

    const std::vector<std::string> down =
        Texts(f, *text, f.Start(VeskLibrary::ChangeNumberSmooth(counter, 100, -20, 4)));
    // Counting down mirrors this: 120 / 4 + 1 = 31, and 100 - 31 = 69.
    EXPECT_EQ(down.front(), "69");
    EXPECT_EQ(down.back(), "-20");

    text->text = "5";
    RoutineHandle h = f.Start(VeskLibrary::ChangeNumberSmooth(counter, 5, 5, 3));
    EXPECT_FALSE(f.Running(h));
    EXPECT_EQ(text->text, "5");
}

TEST(VeskTexts, TimeToTextCountsDownMinutesAndSeconds) {
    MotionFixture f;
    auto* text = f.Object()->AddComponent<UIText>();
    RoutineHandle h = f.Start(VeskLibrary::TimeToText(text, 75));
    EXPECT_EQ(text->text, "01:15");
    f.Frames(60);
    EXPECT_EQ(text->text, "01:14");
    f.host->StopRoutine(h);

    h = f.Start(VeskLibrary::TimeToText(text, 3725)); // whole hours are dropped
    // 3725 s is 1 h 2 min 5 s.
    EXPECT_EQ(text->text, "02:05");
    f.host->StopRoutine(h);

    h = f.Start(VeskLibrary::TimeToText(text, 0.05f));
    f.FramesUntilDone(h);
    EXPECT_EQ(text->text, "00:00"); // the last text stays

    text->text = "keep";
    h = f.Start(VeskLibrary::TimeToText(text, 0));
    EXPECT_FALSE(f.Running(h));
    EXPECT_EQ(text->text, "keep");
}

TEST(VeskTexts, ReloadingTimerShowsSecondsWithOneDecimal) {
    MotionFixture f;
    auto* text = f.Object()->AddComponent<UIText>();
    RoutineHandle h = f.Start(VeskLibrary::ReloadingTimer(text, 2));
    EXPECT_EQ(text->text, "2.0");
    f.Frames(6);
    EXPECT_EQ(text->text, "1.9");
    const std::vector<std::string> rest = Texts(f, *text, h);
    EXPECT_EQ(rest.size(), 20u); // 1.9 down to 0.0, one text per tenth
    EXPECT_EQ(rest.back(), "0.0");

    // The separator comes from the device's number format, so the same 2 now reads with a comma.
    f.engine.DeviceNumberFormat().decimalSeparator = ",";
    f.Start(VeskLibrary::ReloadingTimer(text, 2));
    EXPECT_EQ(text->text, "2,0");
}
} // namespace
} // namespace isle
