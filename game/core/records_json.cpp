/*
 * Turns the saved records into compact JSON and back. A Members overload for each record names its
 * fields once, with their ranges, and hands them one by one to a visitor: MemberWriter appends a
 * field to the text, MemberReader looks it up in the parsed object and stores it. Write and Read
 * drive these visitors, and the macro at the end wraps them in the public functions for each
 * record type. A new field of a record therefore needs just one more line in its Members.
 */
#include <algorithm>
#include <limits>

#include "game/core/records.h"
#include "platform/storage/json_reader.h"
#include "platform/storage/json_text.h"

namespace isle {
namespace {
// The range a loaded int is clamped into.
struct Range {
    int min;
    int max;
};
constexpr Range kCount{0, kMaxCount};
// The full range of an int, so clamping to it changes nothing and reports nothing.
constexpr Range kAny{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
// For bools, whose reader ignores the range. It is {0, 0}, so an int field given this range would
// load as 0 whatever the file says.
constexpr Range kNoRange{};

// Each record's members, in field order; the one list both directions use.
template <class V> void Members(PlayerData& r, V&& v) {
    // The names are the file format: after a rename, the member in existing files is no longer
    // found and the field keeps its default. For an array the range holds for each element, so a
    // stored 2000000000 loads as 1000000000 and its neighbours are unaffected.
    v("ResourceCountList", r.ResourceCountList, kCount);
    v("Wave", r.Wave, Range{0, kMaxWave});
    v("PlayerLevels", r.PlayerLevels, Range{0, kMaxPlayerLevel});
}
template <class V> void Members(GroundCellsData& r, V&& v) {
    v("CellIsOpen", r.CellIsOpen, kNoRange);
}
template <class V> void Members(FightData& r, V&& v) {
    v("WarriorCount", r.WarriorCount, Range{0, kMaxSoldiers});
    v("ArcherCount", r.ArcherCount, Range{0, kMaxSoldiers});
    v("TimeToNextWave", r.TimeToNextWave, kAny);
}
template <class V> void Members(ConversionBuildingData& r, V&& v) {
    v("IsOpen", r.IsOpen, kNoRange);
    v("CurrentResourceCounter", r.CurrentResourceCounter, kCount);
}
template <class V> void Members(DefenseTowerBuildingData& r, V&& v) {
    v("IsOpen", r.IsOpen, kNoRange);
    v("CurrentResourceCounter", r.CurrentResourceCounter, kCount);
}
template <class V> void Members(DefenseWallBuildingData& r, V&& v) {
    v("IsOpen", r.IsOpen, kNoRange);
}
template <class V> void Members(UniversityData& r, V&& v) {
    v("IsOpen", r.IsOpen, kNoRange);
}
template <class V> void Members(TideData& r, V&& v) {
    v("BestWave", r.BestWave, Range{0, kMaxWave});
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// The loading visitor. It keeps references to the parsed object and the problem list, so both must
// outlive it. ReadValue is picked by the field's type: int, bool, or an array of these.
class MemberReader {
public:
    MemberReader(const JsonValue& object, std::vector<std::string>& problems)
        : object_(object), problems_(problems) {}

    template <class T> void operator()(const char* name, T& field, Range range) {
        const JsonValue* value = object_.Find(name);
        // An absent member is no problem: the field stays as it was and nothing is reported, which
        // is how files older than a field still load.
        if (!value) return;
        // Counted before the value is checked, so a member of the wrong type still marks the
        // object as this record: {"Wave":"x"} reports one problem and Read returns true.
        ++found_;
        ReadValue(*value, field, name, range);
    }
    // How many of the record's members the object holds.
    int Found() const { return found_; }

private:
    void ReadValue(const JsonValue& value, int& field, const std::string& what, Range range) {
        const std::optional<int> number = Int32Of(value);
        if (!number) {
            problems_.push_back(Quoted(what) + " is not a 32-bit integer; it keeps its default");
            return;
        }
        // A Wave of -3 becomes 0, and the message gives both numbers.
        field = std::clamp(*number, range.min, range.max);
        if (field != *number)
            problems_.push_back(Quoted(what) + " is " + std::to_string(*number) + ", out of range; it is " +
                                std::to_string(field));
    }
    void ReadValue(const JsonValue& value, bool& field, const std::string& what, Range) {
        if (value.kind == JsonValue::Kind::Boolean)
            field = value.boolean;
        else
            problems_.push_back(Quoted(what) + " is not true or false; it keeps its default");
    }
    template <class T, size_t N>
    void ReadValue(const JsonValue& value, std::array<T, N>& field, const std::string& what, Range range) {
        const std::vector<JsonValue>& elements = value.elements;
        if (!value.IsArray()) {
            problems_.push_back(Quoted(what) + " is not an array; it keeps its default");
            return;
        }
        if (elements.size() > N)
            problems_.push_back(Quoted(what) + " has " + std::to_string(elements.size()) +
                                " elements instead of " + std::to_string(N) + "; the extra ones are ignored");
        if (elements.size() < N)
            problems_.push_back(Quoted(what) + " has " + std::to_string(elements.size()) +
                                " elements instead of " + std::to_string(N) +
                                "; the missing ones keep their default");
        // Stops at the shorter of the two lengths. Each element is checked on its own, under a
        // name such as ResourceCountList[2], so one bad element keeps its default while the others
        // load.
        for (size_t i = 0; i < N && i < elements.size(); ++i)
            ReadValue(elements[i], field[i], what + "[" + std::to_string(i) + "]", range);
    }

    const JsonValue& object_;
    std::vector<std::string>& problems_;
    int found_ = 0;
};

// Writes what nlohmann's compact dump wrote, into a kept buffer: the names are plain
// identifiers and the values ints and bools, so nothing needs escaping.
class MemberWriter {
public:
    explicit MemberWriter(std::string& out) : out_(out) {}
    // The range is ignored here: values are written as they are and only clamped when loaded.
    template <class T> void operator()(const char* name, const T& field, Range) {
        // The first member opens the object and later ones are set off by a comma, so a closed
        // university gives {"IsOpen":false and Finish adds the last brace.
        out_ += first_ ? '{' : ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        Value(field);
    }
    // Call it once, after the last member; without it the object stays open. With no members at
    // all it writes both braces.
    void Finish() { out_ += first_ ? "{}" : "}"; }

private:
    void Value(int value) { AppendInt(out_, value); }
    void Value(bool value) { out_ += value ? "true" : "false"; }
    template <class T, size_t N> void Value(const std::array<T, N>& values) {
        out_ += '[';
        for (size_t i = 0; i < N; ++i) {
            if (i) out_ += ',';
            Value(values[i]);
        }
        out_ += ']';
    }

    std::string& out_;
    bool first_ = true;
};

// Takes a copy because Members wants a record it can change, as the reader needs. The records are
// plain numbers, flags and fixed arrays, so the copy allocates nothing.
template <class Record> void Write(Record record, std::string& out) {
    MemberWriter writer(out);
    // Passed as a named object, so Members works on this very writer and Finish sees whether a
    // member was written.
    Members(record, writer);
    writer.Finish();
}

// When it returns false the record is unchanged: either the text was rejected before any field was
// visited, or no member was found to store.
template <class Record> bool Read(std::string_view text, Record& record, std::vector<std::string>& problems) {
    const JsonRead json = ReadJson(text);
    if (!json.value || !json.value->IsObject()) {
        // Text that parses to something else, such as a list, has no parser error to pass on, so
        // it gets a message of its own.
        problems.push_back(json.value ? "it holds no JSON object" : json.error);
        return false;
    }
    MemberReader reader(*json.value, problems);
    Members(record, reader);
    if (reader.Found() > 0) return true;
    problems.push_back("it holds none of the record's members");
    return false;
}
} // namespace

// NOLINTBEGIN(bugprone-macro-parentheses): Record names a type
#define ISLE_RECORD_JSON(Record)                                                                             \
    void AppendJson(const Record& record, std::string& out) {                                                \
        Write(record, out);                                                                                  \
    }                                                                                                        \
    std::string ToJson(const Record& record) {                                                               \
        std::string out;                                                                                     \
        Write(record, out);                                                                                  \
        return out;                                                                                          \
    }                                                                                                        \
    bool FromJson(std::string_view json, Record& record, std::vector<std::string>& problems) {               \
        return Read(json, record, problems);                                                                 \
    }
// NOLINTEND(bugprone-macro-parentheses)
ISLE_RECORD_JSON(PlayerData)
ISLE_RECORD_JSON(GroundCellsData)
ISLE_RECORD_JSON(FightData)
ISLE_RECORD_JSON(ConversionBuildingData)
ISLE_RECORD_JSON(DefenseTowerBuildingData)
ISLE_RECORD_JSON(DefenseWallBuildingData)
ISLE_RECORD_JSON(UniversityData)
ISLE_RECORD_JSON(TideData)
#undef ISLE_RECORD_JSON
} // namespace isle
