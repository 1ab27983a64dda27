/*
 * Fixes the exact text that numbers turn into: shortened with a suffix, rounded to fixed decimals,
 * or padded with zeros. Most cases pass a NumberFormat directly; one test goes through the
 * engine's device format.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"

namespace isle {
namespace {

TEST(NumberToExponent, ShortTextsForLargeNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    // Shortening starts above 1000, so 1000 stays whole and 1001 becomes 1.0K; negative values are
    // not shortened. The suffix is picked before rounding, which is why 999999 gives 1000.0K and
    // not 1.0M.
    for (Case c : {Case{1000, "1000"}, Case{1500, "1.5K"}, Case{999999, "1000.0K"}, Case{12345678, "12.3M"},
                   Case{-5000, "-5000"}, Case{0, "0"}, Case{999.5f, "1000"}, Case{12.4f, "12"},
                   Case{1001, "1.0K"}, Case{2.5e9f, "2.5B"}, Case{3e12f, "3.0T"}, Case{4.5e15f, "4.5Q"},
                   // past the last suffix the mantissa stands alone
                   Case{2e18f, "2.0"}})
        EXPECT_EQ(VeskLibrary::NumberToExponent(c.value, NumberFormat{}), c.text) << c.value;
    EXPECT_EQ(VeskLibrary::NumberToExponent(NAN, NumberFormat{}), "NaN");
    EXPECT_EQ(VeskLibrary::NumberToExponent(INFINITY, NumberFormat{}), "Infinity");
}

TEST(NumberToExponent, UsesTheDeviceDecimalSeparator) {
    // The call without a format takes no engine argument, yet follows this engine's setting,
    // including changes made between calls.
    Engine engine;
    EXPECT_EQ(VeskLibrary::NumberToExponent(1500), "1.5K");
    engine.DeviceNumberFormat().decimalSeparator = ",";
    EXPECT_EQ(VeskLibrary::NumberToExponent(1500), "1,5K");
    EXPECT_EQ(VeskLibrary::NumberToExponent(12345678), "12,3M");
    EXPECT_EQ(VeskLibrary::NumberToExponent(-5000), "-5000");
}

TEST(NumberFormat, FixedRoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 0.25 and 2.5 are exact ties and go away from zero. 0.05f and 1.95f lie slightly above their
    // decimal forms, so they round up. A result of zero loses its minus sign, and 1e20 exceeds a
    // 64-bit integer but keeps its digits.
    for (Case c :
         {Case{0.25, 1, "0.3"}, Case{2.5, 0, "3"}, Case{-2.5, 0, "-3"}, Case{0.05f, 1, "0.1"},
          Case{1.95f, 1, "2.0"}, Case{-0.04, 1, "0.0"}, Case{-0.0, 0, "0"}, Case{0.5, 0, "1"},
          Case{0.004, 2, "0.00"}, Case{1e20, 0, "100000000000000000000"}, Case{-1234.56, 1, "-1234.6"}})
        EXPECT_EQ(FormatFixed(c.value, c.decimals, NumberFormat{}), c.text) << c.value;
    EXPECT_EQ(FormatFixed(2.0, 1, NumberFormat{","}), "2,0");
}

TEST(NumberFormat, PaddedKeepsAtLeastTheDigits) {
    struct Case {
        long long value;
        int digits;
        const char* text;
    };
    // The minus sign is not counted as a digit, and longer numbers are not cut.
    for (Case c :
         {Case{5, 2, "05"}, Case{75, 2, "75"}, Case{123, 2, "123"}, Case{-5, 2, "-05"}, Case{0, 4, "0000"}})
        EXPECT_EQ(FormatPadded(c.value, c.digits), c.text) << c.value;
}
} // namespace
} // namespace isle
