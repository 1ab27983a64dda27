/*
 * Holds number writing and reading to the C library's answers: AppendFixed to %.*f, AppendGeneral
 * to %.*g, ParseDouble and ParseFloat to strtod and strtof. Tables of hard values come first, then
 * seeded random ones, whose printed text is fed back through the parsers. Written text is compared
 * as strings and parsed values by their bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/support/decimal.h"

namespace isle {
namespace {
std::string Printed(const char* format, int digits, double value) {
    // DBL_MAX in fixed form has 309 digits before the point, so a small buffer would cut the text
    // short.
    char text[2048];
    std::snprintf(text, sizeof text, format, digits, value);
    return text;
}

std::string Fixed(double value, int decimals) {
    // The five-character prefix is cut off again below; a writer that replaced the string would
    // lose its own first characters there.
    std::string out = "kept ";
    AppendFixed(out, value, decimals);
    return out.substr(5);
}

std::string General(double value, int significant) {
    std::string out;
    AppendGeneral(out, value, significant);
    return out;
}

// Bit for bit, so a zero's sign and a NaN's difference show.
void ExpectSameParse(const std::string& text) {
    EXPECT_EQ(std::bit_cast<uint64_t>(ParseDouble(text)),
              std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr)))
        << text;
    // strtof rounds the text once. Going through double first could round twice and end on the
    // neighbouring float.
    EXPECT_EQ(std::bit_cast<uint32_t>(ParseFloat(text)),
              std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)))
        << text;
}

// The values where writing goes wrong: ties on each side, carries through nines, the ends of
// the range, zeros and their signs.
const double kValues[] = {
    0.0,   -0.0,    0.5,      1.5,   2.5,    -2.5,    0.125,   0.375,  1.005,
    0.045, 9.995,   99.95,    999.5, 0.9999, 1e-5,    1.25e-5, 123456, 1e15,
    1e16,  1e17,    1e21,     1e22,  1e23,   DBL_MAX, DBL_MIN, 5e-324, 2.2250738585072009e-308,
    0.1,   1.0 / 3, 2.0 / 3,  100,   1e-4,   9.5e-5,  12.5f,   0.3f,   16777217.0,
    4.35,  -4.35,   86399.995};

TEST(Decimal, WritesAsPrintfDoes) {
    for (const double v : kValues) {
        for (int decimals = 0; decimals <= 9; ++decimals)
            EXPECT_EQ(Fixed(v, decimals), Printed("%.*f", decimals, v)) << v << " " << decimals;
        // The precision decides the form: 123456 is 1.2e+05 at two digits, but 123456 at six.
        for (int significant = 1; significant <= 17; ++significant)
            EXPECT_EQ(General(v, significant), Printed("%.*g", significant, v)) << v << " " << significant;
    }
    for (const double v : {INFINITY, -INFINITY, NAN}) {
        EXPECT_EQ(Fixed(v, 2), Printed("%.*f", 2, v));
        EXPECT_EQ(General(v, 3), Printed("%.*g", 3, v));
    }
}

TEST(Decimal, ReadsAsStrtodAndStrtofDo) {
    // 9007199254740993 is 2^53 + 1, midway between two doubles, so the tie goes to the even
    // 9007199254740992; with .0000000001 behind it the answer is 9007199254740994. 16777217 is the
    // same kind of tie for floats.
    const std::string texts[] = {
        "0", "-0", "1", "-1", "0.1", "1e23", "8.5", "1.5e-3", "123456789012345678901234567890",
        "2.2250738585072011e-308", "2.2250738585072012e-308", "4.9e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "1e-400", "1.7976931348623157e308", "1.7976931348623158e308",
        "1.7976931348623159e308", "1e309", "-1e309", "3.4028235e38", "3.4028236e38", "1.4e-45", "7e-46",
        "9007199254740993", "9007199254740992.5", "9007199254740993.0000000001", "0.000000000000000000001",
        "1E5", "1e+01", "00012.50", "16777217", "16777219", "0.1000000000000000055511151231257827",
        // Exactly half between two doubles, and just past it.
        "9007199254740995", "9007199254740994.9999999999999999",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.000000000000000111022302462515654042363166809082031250000000000000000000000001"};
    for (const std::string& text : texts)
        ExpectSameParse(text);
    // Digits far past what the buffer holds still decide a tie.
    ExpectSameParse("9007199254740993" + std::string(900, '0'));
    ExpectSameParse("9007199254740993" + std::string(900, '0') + "1");
}

TEST(Decimal, AgreesWithTheCLibraryOnSeededValues) {
    std::mt19937_64 random(26);
    for (int run = 0; run < 4000; ++run) {
        double v = std::bit_cast<double>(random());
        // Even runs take raw bits, which reach the whole range of exponents. Odd runs scale a
        // 53-bit integer by a power from 2^-120 to 2^39, which keeps them below 2^92.
        if (run % 2)
            v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 160) - 120);
        // Raw bits can spell a NaN or an infinity; the table test above covers those.
        if (!std::isfinite(v)) continue;
        const int decimals = static_cast<int>(random() % 10),
                  significant = 1 + static_cast<int>(random() % 17);
        ASSERT_EQ(Fixed(v, decimals), Printed("%.*f", decimals, v)) << std::hexfloat << v;
        ASSERT_EQ(General(v, significant), Printed("%.*g", significant, v)) << std::hexfloat << v;
        ExpectSameParse(Printed("%.*g", significant, v));
        // This gives 41 significant digits, well past the 17 that tell one double from another.
        ExpectSameParse(Printed("%.*e", 40, v));
        // The exact middle between this double and the next one up.
        if (!std::isfinite(std::nextafter(v, INFINITY))) continue;
        // The middle needs one bit more than a double's 53, hence long double. Its exact decimal
        // form has fewer than 800 significant digits, so the 1100 decimals below do not round it.
        const long double middle = (static_cast<long double>(v) + std::nextafter(v, INFINITY)) / 2;
        char text[1400];
        std::snprintf(text, sizeof text, "%.1100Le", middle);
        ExpectSameParse(text);
    }
}
} // namespace
} // namespace isle
