/*
 * Runs ReadJson and the nlohmann parser over the same texts and requires them to agree on which
 * are JSON and what those hold. AsLibraryTree bridges the two: it rebuilds a JsonValue as a
 * library tree, so both sides can be dumped and compared as strings. The later tests use fixed
 * expectations for what that comparison can't show: repeated keys kept in the member list, the
 * nesting limit, the byte offset in an error, and the narrowing done by Int32Of.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/json_reader.h"

namespace isle {
namespace {
using Json = nlohmann::json;

// The tree nlohmann would have built from the same text.
Json AsLibraryTree(const JsonValue& value) {
    switch (value.kind) {
    case JsonValue::Kind::Null:
        return nullptr;
    case JsonValue::Kind::Boolean:
        return value.boolean;
    case JsonValue::Kind::Integer:
        return value.integer;
    case JsonValue::Kind::Unsigned:
        return value.whole;
    case JsonValue::Kind::Float:
        return value.number;
    case JsonValue::Kind::String:
        return value.text;
    case JsonValue::Kind::Array: {
        // Starting from an explicit array keeps an empty one as [], where a default Json would
        // stay null and dump differently.
        Json out = Json::array();
        for (const JsonValue& e : value.elements)
            out.push_back(AsLibraryTree(e));
        return out;
    }
    case JsonValue::Kind::Object: {
        Json out = Json::object();
        // Assigning by key lets a later duplicate overwrite an earlier one, as the library's
        // parser does: {"a":1,"a":2,"b":[3]} becomes {"a":2,"b":[3]}.
        for (const auto& [key, member] : value.members)
            out[key] = AsLibraryTree(member);
        return out;
    }
    }
    // Reached only when kind holds none of the values listed above.
    return nullptr;
}

// Records written before the game read them itself must load as they did: the same texts
// are JSON, and they hold the same values, numbers of the same kind included.
TEST(JsonReader, ReadsWhatTheLibraryReadAndRefusesWhatItRefused) {
    // Texts with a zero byte inside are given an explicit length, since a plain literal would end
    // at the first zero. "[1\0]" with length 4 keeps its closing bracket after the zero.
    const std::string texts[] = {
        "{}", "[]", " \t\r\n{\"a\":1} \n", "\xEF\xBB\xBF{}", "\xEF\xBB{}", "\xEF\xBB\xBF", "", "   ", "{",
        "}", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":}", "{1:2}", "[1 2]", "[1] x",
        "{\"a\":1}{", "{\"a\":1,\"a\":2,\"b\":[3]}", "[[[]],{}]", "[\"a\",{\"b\":[true,false,null]}]",
        std::string("\0", 1), std::string("[1]\0", 4), std::string("{} \0\0garbage", 13),
        std::string("[1\0]", 4), std::string("\"a\0\"", 4),
        // Numbers: their grammar, their kinds and the edges of the kinds.
        "0", "01", "-", "-0", "-01", "1.", ".5", "1e", "1e+", "+1", "1E5", "1.5e-3", "-12.0", "3.0", "2e0",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "99999999999999999999999999", "1e308", "1e309", "-1e309", "1e-400", "0.1", "123456789.123456789",
        // Words.
        "true", "tru", "nul", "null", "falsey", "True",
        // Strings: escapes, surrogates and UTF-8 that is and is not well formed.
        "\"a\\u00e9\\ud83d\\ude00\\u0041\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"",
        "\"\\ud83d\\u0041\"", "\"\\x\"", "\"\\u12G4\"", "\"\\u12\"", "\"tab\tin\"",
        "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"caf\xC3\xA9\"", "\"\xC3\"", "\"\xC3x\"", "\"\xC0\x80\"",
        "\"\xC1\xBF\"", "\"\xED\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xF4\x90\x80\x80\"",
        "\"\xF4\x8F\xBF\xBF\"", "\"\xE0\x9F\xBF\"", "\"\xE0\xA0\x80\"", "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF0\x90\x80\x80\"", "\"\xFF\"", "\"\x80\"", "{\"k\\u0000\":1}", "\"unended", "\"a\\"};
    for (const std::string& text : texts) {
        // With exceptions off, a text the library refuses comes back as a discarded value, which
        // stands for "not JSON" below.
        const Json expected = Json::parse(text, nullptr, false);
        const JsonRead read = ReadJson(text);
        // Both must accept or both refuse. A mismatch ends the test here, before a discarded tree
        // could be compared.
        ASSERT_EQ(read.value.has_value(), !expected.is_discarded()) << text << ": " << read.error;
        // The error is empty exactly when there is a value.
        EXPECT_EQ(read.error.empty(), read.value.has_value()) << text;
        // The dump shows a float as such, so 3.0 read as a whole number would give "3" and fail.
        if (read.value) EXPECT_EQ(AsLibraryTree(*read.value).dump(), expected.dump()) << text;
    }
}

TEST(JsonReader, AKeyGivenTwiceIsFoundWithItsLastValueAndListedInOrder) {
    const JsonRead read = ReadJson(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(read.value);
    // Both entries for "b" stay in members, in text order; the size check also guards the index
    // below.
    ASSERT_EQ(read.value->members.size(), 3u);
    EXPECT_EQ(read.value->members[0].key, "b");
    // Numbers without a minus sign, fraction or exponent are held in whole.
    EXPECT_EQ(read.value->Find("b")->whole, 3u);
    EXPECT_EQ(read.value->Find("a")->whole, 2u);
    EXPECT_EQ(read.value->Find("c"), nullptr);
}

// The one text the library read that is refused: nesting deep enough to run the stack out.
TEST(JsonReader, NestingIsReadUpToItsLimitAndRefusedPastIt) {
    // The limit itself is still accepted, and one more level is refused. Brackets are balanced at
    // each depth, so only the nesting can cause a refusal.
    for (const int depth : {kMaxJsonDepth, kMaxJsonDepth + 1, 100000}) {
        const std::string text = std::string(depth, '[') + std::string(depth, ']');
        const JsonRead read = ReadJson(text);
        EXPECT_EQ(read.value.has_value(), depth <= kMaxJsonDepth) << depth;
    }
    std::string objects;
    // The <= opens kMaxJsonDepth + 1 objects, one too many, and the same number of braces closes
    // them. Objects therefore count towards the limit just as arrays do.
    for (int i = 0; i <= kMaxJsonDepth; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(kMaxJsonDepth + 1, '}');
    EXPECT_FALSE(ReadJson(objects).value);
}

TEST(JsonReader, ErrorsSayWhereTheTextWentWrong) {
    // Offsets count bytes from zero and point at the byte that can't be accepted: in {"a":1,} the
    // closing brace is byte 7, and after a lone \xC3 the x is byte 2. For 1e999, too large for a
    // double, the offset is 5, just past its last character.
    const std::pair<const char*, const char*> cases[] = {{"", "byte 0"},
                                                         {"{\"a\":1,}", "byte 7"},
                                                         {"[1] x", "byte 4"},
                                                         {"\"\xC3x\"", "byte 2"},
                                                         {"1e999", "byte 5"}};
    for (const auto& [text, where] : cases) {
        const JsonRead read = ReadJson(text);
        EXPECT_FALSE(read.value) << text;
        EXPECT_NE(read.error.find(where), std::string::npos) << text << ": " << read.error;
    }
}

TEST(JsonReader, Int32OfTakesWholeNumbersThatFit) {
    // The value decides, not the way it is written: 3.0 and -2e3 are floats in JSON but have no
    // fraction, so they give 3 and -2000. Both ends of the int range are tried along with the
    // first number beyond each, and strings, booleans, null and arrays give no value.
    const std::pair<const char*, std::optional<int>> cases[] = {{"0", 0},
                                                                {"-0", 0},
                                                                {"2147483647", 2147483647},
                                                                {"2147483648", std::nullopt},
                                                                {"-2147483648", -2147483648},
                                                                {"-2147483649", std::nullopt},
                                                                {"3.0", 3},
                                                                {"-2e3", -2000},
                                                                {"3.5", std::nullopt},
                                                                {"1e300", std::nullopt},
                                                                {"\"3\"", std::nullopt},
                                                                {"true", std::nullopt},
                                                                {"null", std::nullopt},
                                                                {"[3]", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        const JsonRead read = ReadJson(text);
        // Each text has to parse first, so an empty result below comes from Int32Of and not from a
        // refused text.
        ASSERT_TRUE(read.value) << text;
        EXPECT_EQ(Int32Of(*read.value), expected) << text;
    }
}
} // namespace
} // namespace isle
