/*
 * Checks that Random keeps to the bounds of its ranges and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include "platform/support/random.h"

namespace isle {
namespace {
TEST(Random, RangesStayInsideTheirBoundsAndCoverThem) {
    // The fixed seed makes the coverage check below give the same result on every run.
    Random r(42);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawMin |= v == -2;
        // The upper bound of an integer range is exclusive, so 2 is the largest value of Range(-2,
        // 3); the float range may reach its top.
        sawTop |= v == 2;
        const float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Single draws of two seeds may coincide, so one difference in a hundred is enough.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}
} // namespace
} // namespace isle
