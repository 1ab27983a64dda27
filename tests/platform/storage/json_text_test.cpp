#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/json_text.h"

namespace isle {
namespace {
// The pieces written by hand must be the library's own text, or records and event lines
// would change with the writer.
TEST(JsonText, ThousandthsAreWrittenAsTheLibraryWritesTheirDouble) {
    const long long cases[] = {0,     1,        9,       10,           100,         999,         1000,
                               1001,  1010,     1100,    12345,        100000,      123456789,   -1,
                               -1500, 86400000, 3600001, 999999999999, 98765432101, -98765432101};
    for (const long long k : cases) {
        std::string out = "x";
        AppendThousandths(out, k);
        EXPECT_EQ(out, "x" + nlohmann::json(static_cast<double>(k) / 1000).dump()) << k;
    }
}

TEST(JsonText, IntsAndAsciiTextAreWrittenAsTheLibraryWritesThem) {
    for (const long long v : {0LL, -7LL, 2147483647LL, -2147483648LL, 9007199254740993LL}) {
        std::string out;
        AppendInt(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump()) << v;
    }
    const std::string texts[] = {"", "plain", "quote \" and \\ slash", std::string("\b\f\n\r\t\x01\x1f", 7)};
    for (const std::string& text : texts) {
        std::string out;
        ASSERT_TRUE(AppendAsciiString(out, text));
        EXPECT_EQ(out, nlohmann::json(text).dump()) << text;
    }
    std::string out = "kept";
    EXPECT_FALSE(AppendAsciiString(out, "caf\xC3\xA9"));
    EXPECT_EQ(out, "kept");
}
} // namespace
} // namespace isle
