#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace isle {
struct JsonMember;

// A JSON value as the game's records and preferences are read: accepted and told apart as
// nlohmann's parser does (the texts it reads, the values they hold), without the library's
// size in the browser download.
struct JsonValue {
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    // A whole number written without a point or exponent: a negative one that fits 64 bits
    // is an Integer, one >= 0 that fits unsigned 64 bits Unsigned; any other number a Float.
    int64_t integer = 0;
    uint64_t whole = 0;
    double number = 0;
    std::string text;
    std::vector<JsonValue> elements;
    // In the order written, a key given twice listed twice.
    std::vector<JsonMember> members;

    bool IsObject() const { return kind == Kind::Object; }
    bool IsArray() const { return kind == Kind::Array; }
    // Of a key given twice, the last, as a tree built from the text keeps it.
    const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// Arrays and objects nested deeper than this are refused: no record the game writes comes
// near, and the reader and the tree's destruction recurse.
inline constexpr int kMaxJsonDepth = 512;

struct JsonRead {
    std::optional<JsonValue> value;
    std::string error; // why the text is no JSON; empty when it was read
};

// The whole text as one value, with whitespace around it and a leading UTF-8 byte order
// mark allowed; anything else after the value is an error.
JsonRead ReadJson(std::string_view text);

// The value as a 32-bit integer, or nothing when it is no whole number or does not fit. A
// whole number written as a float (3.0) counts.
std::optional<int> Int32Of(const JsonValue& value);
} // namespace isle
