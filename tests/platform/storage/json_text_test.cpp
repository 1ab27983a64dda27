/*
 * Compares JSON writers that append to a string with what nlohmann::json dumps for the same value,
 * so the library is the judge and no expected text is spelled out. Numbers and strings go through
 * tables of chosen edge cases, then strings get 20000 generated byte runs. Some outputs start with
 * text in them, which shows that the writers add to the end and leave what was there alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/json_text.h"

namespace isle {
namespace {
// The pieces written by hand must be the library's own text, or records and event lines
// would change with the writer.
TEST(JsonText, ThousandthsAreWrittenAsTheLibraryWritesTheirDouble) {
    // Trailing zeros have to go as the library drops them: 1100 becomes 1.1, 1000 becomes 1.0 with
    // its one zero kept, and 1 becomes 0.001.
    const long long cases[] = {0,     1,        9,       10,           100,         999,         1000,
                               1001,  1010,     1100,    12345,        100000,      123456789,   -1,
                               -1500, 86400000, 3600001, 999999999999, 98765432101, -98765432101};
    for (const long long k : cases) {
        std::string out = "x";
        AppendThousandths(out, k);
        EXPECT_EQ(out, "x" + nlohmann::json(static_cast<double>(k) / 1000).dump()) << k;
    }
}

TEST(JsonText, IntsAndTextAreWrittenAsTheLibraryWritesThem) {
    // The last value is 2^53 + 1, which no double holds: a writer that went through floating point
    // would print 9007199254740992.
    for (const long long v : {0LL, -7LL, 2147483647LL, -2147483648LL, 9007199254740993LL}) {
        std::string out;
        AppendInt(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump()) << v;
    }
    auto library = [](const std::string& text) {
        // The replace handler puts U+FFFD in place of malformed UTF-8; the default handler throws
        // on it instead.
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    // The text with control characters needs its length given, as it holds a NUL: 12 written bytes
    // and the literal's closing NUL make 13, so it ends in a NUL too.
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" and \\ slash / ",
                                 std::string("\b\f\n\r\t\x01\x1f\x7f\0end", 13),
                                 "caf\xC3\xA9",
                                 "\xD0\x9B\xD0\xB5\xD1\x81",
                                 "\xE2\x86\x92 \xF0\x9F\x8D\x8E", // two, three, four bytes
                                 "\xF4\x8F\xBF\xBF",
                                 "\xED\x9F\xBF",
                                 "\xEF\xBF\xBD", // the last of each range
                                 "\xFF\xFE",
                                 "\x80",
                                 "a\xC0\x80z",
                                 "\xC1\xBF",
                                 "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80",
                                 "\xF5\x80",
                                 "\xE0\x9F\xBF",
                                 "\xF0\x8F\xBF\xBF", // overlong
                                 "\xC3",
                                 "ab\xE2\x86",
                                 "\xF0\x9F\x8D",
                                 "\xE2\x28\xA1",
                                 "\xE2\x86\xC3\xA9",
                                 "\xC3\"",
                                 "\xF0\x9F\x8D\\"};
    for (const std::string& text : texts) {
        std::string out = "kept";
        AppendJsonString(out, text);
        EXPECT_EQ(out, "kept" + library(text)) << text;
    }
    // Every short run of bytes the table left out, from a fixed seed.
    uint32_t seed = 7;
    const unsigned char likely[] = {0x00, 0x22, 0x41, 0x5C, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0,
                                    0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int run = 0; run < 20000; ++run) {
        std::string text;
        for (int n = 1 + run % 6; n > 0; --n) {
            seed = seed * 1664525u + 1013904223u;
            // About two bytes in three come from the likely list, so that leads and continuations
            // meet often; the rest are arbitrary. The picks use higher bits of the seed because
            // the low bits of such a generator repeat quickly.
            text += static_cast<char>(seed % 3 ? likely[(seed >> 8) % sizeof likely] : (seed >> 16) & 0xFF);
        }
        std::string out;
        AppendJsonString(out, text);
        ASSERT_EQ(out, library(text)) << run;
    }
}
} // namespace
} // namespace isle
