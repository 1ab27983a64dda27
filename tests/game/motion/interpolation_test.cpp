/*
 * Pins down the interpolation helpers and the parabola with worked values, at the ends and outside
 * the 0 to 1 range as well as between. Where a change must land on its target, the comparison is
 * exact; elsewhere a small tolerance absorbs float rounding.
 */
#include <gtest/gtest.h>

#include "game/motion/interpolation.h"
#include "game/motion/math_parabola.h"

namespace isle {
namespace {

TEST(Interpolation, LinearClampsAndLandsExactlyOnTheTarget) {
    struct Case {
        float a, b, p, expected;
    };
    // In float, 1e-8 − 1 rounds to −1, which is how the small target would be lost.
    for (Case c : {Case{0, 10, 0.25f, 2.5f}, Case{0, 10, -1, 0}, Case{0, 10, 2, 10}, Case{2, -2, 0.5f, 0},
                   // a + (b − a) × 1 would give 0 here: the end of a change must be the target itself.
                   Case{1, 1e-8f, 1, 1e-8f}, Case{0.1f, 0.3f, 1.5f, 0.3f}})
        EXPECT_EQ(LerpLinear(c.a, c.b, c.p), c.expected) << c.a << " → " << c.b << " at " << c.p;
    EXPECT_EQ(LerpLinear(Vec3{0, 1, 2}, Vec3{4, 1, -2}, 0.5f), (Vec3{2, 1, 0}));
    EXPECT_EQ(LerpLinear(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 0.25f), (Color{0.75f, 0, 0.25f, 0.75f}));
}

// With s(p) = 3p² − 2p³, the result is a + (b − a) × s(s(p)). The curve is symmetric about the
// middle, so 0.75 gives 10 − 0.656128 = 9.343872.
TEST(Interpolation, EasedIsTheSmoothStepTwice) {
    struct Case {
        float p, expected;
    };
    // s(0.25) = 0.15625, s(0.15625) = 0.0656127...
    for (Case c : {Case{0, 0}, Case{0.25f, 0.656128f}, Case{0.5f, 5}, Case{0.75f, 9.343872f}, Case{1, 10},
                   Case{-0.5f, 0}, Case{1.5f, 10}})
        EXPECT_NEAR(LerpEased(0.0f, 10.0f, c.p), c.expected, 1e-5f) << c.p;
    EXPECT_EQ(LerpEased(Vec3{0.1f}, Vec3{0.7f}, 1.0f), Vec3{0.7f});
}

// The difference is brought within half a turn and added to a, and the sum is not wrapped: 350 to
// 10 is +20, ending at 370. From 0, 190 becomes −170 and 750 becomes 30, while exactly 180 stays
// positive.
TEST(Interpolation, AngleTurnsTheShortWayRound) {
    struct Case {
        float a, b, p, expected;
    };
    for (Case c : {Case{350, 10, 0.5f, 360}, Case{350, 10, 1, 370}, Case{10, 350, 0.5f, 0},
                   Case{0, 180, 1, 180}, Case{0, 190, 1, -170}, Case{0, 750, 1, 30}, Case{-30, 30, 0.5f, 0},
                   Case{0, 90, 2, 90}, Case{0, 90, -1, 0}, Case{90, -270, 0.5f, 90}})
        EXPECT_NEAR(LerpAngle(c.a, c.b, c.p), c.expected, 1e-4f) << c.a << " → " << c.b << " at " << c.p;
    // Each component takes its own short way: +20, +90 and −20 degrees, halved.
    EXPECT_EQ(LerpAngle(Vec3{350, 0, 10}, Vec3{10, 90, 350}, 0.5f), (Vec3{360, 45, 0}));
}

// Height is the clamped line plus 4 × height × t × (1 − t). At 0.5 that is 1 + 3 = 4; at 1.1 it is
// 2 − 1.32.
TEST(MathParabola, ArcsAboveTheLineAndSinksPastTheEnd) {
    const Vec3 start{0, 0, 0}, end{10, 2, 4};
    struct Case {
        float t;
        Vec3 expected;
    };
    for (Case c : {Case{0, start}, Case{0.5f, {5, 4, 2}}, Case{1, end},
                   // the arc term is not clamped: past 1 the point is below the end, before 0 below the start
                   Case{1.1f, {10, 2 - 1.32f, 4}}, Case{-0.1f, {0, -1.32f, 0}}}) {
        const Vec3 p = MathParabola::Parabola(start, end, 3, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.t;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.t;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.t;
    }
    EXPECT_EQ(MathParabola::Parabola(start, end, 3, 1), end);

    const Vec2 flat = MathParabola::Parabola(Vec2{0, 0}, Vec2{10, 2}, 3, 0.5f);
    EXPECT_NEAR(flat.x, 5, 1e-5f);
    EXPECT_NEAR(flat.y, 4, 1e-5f);
    // The flat overload sinks too: 12 × 1.05 × −0.05 = −0.63, so y is about 1.37.
    EXPECT_LT(MathParabola::Parabola(Vec2{0, 0}, Vec2{10, 2}, 3, 1.05f).y, 2.0f);
}
} // namespace
} // namespace isle
