/*
 * Compares the hand-written JSON of the save records with what nlohmann::json produces for the
 * same values. For the fixed records, a LibraryText overload builds the reference and
 * ExpectLibraryText checks the appended text, the returned text, the stored bytes and the record
 * loaded back. The delivered record has free-form site names, so its test builds a reference per
 * name, covering escaping, key order and the dropping of empty lists.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/save_store.h"
#include "game/island/delivered_record.h"
#include "tests/support/temp_folder.h"

// The records are written without the JSON library; the files must stay the text it wrote,
// so saves made before and after read the same and nothing on disk changes for nothing.
namespace isle {
namespace {
using Json = nlohmann::ordered_json;

// The library's text, as the records were written before.
std::string LibraryText(const PlayerData& r) {
    // The ordered variant dumps keys in the order they are assigned, so the assignments here and
    // in the overloads below fix the member order that AppendJson must follow.
    Json j = Json::object();
    j["ResourceCountList"] = r.ResourceCountList;
    j["Wave"] = r.Wave;
    j["PlayerLevels"] = r.PlayerLevels;
    return j.dump();
}
std::string LibraryText(const GroundCellsData& r) {
    Json j = Json::object();
    j["CellIsOpen"] = r.CellIsOpen;
    return j.dump();
}
std::string LibraryText(const FightData& r) {
    Json j = Json::object();
    j["WarriorCount"] = r.WarriorCount;
    j["ArcherCount"] = r.ArcherCount;
    j["TimeToNextWave"] = r.TimeToNextWave;
    return j.dump();
}
std::string LibraryText(const ConversionBuildingData& r) {
    Json j = Json::object();
    j["IsOpen"] = r.IsOpen;
    j["CurrentResourceCounter"] = r.CurrentResourceCounter;
    return j.dump();
}
std::string LibraryText(const DefenseWallBuildingData& r) {
    Json j = Json::object();
    j["IsOpen"] = r.IsOpen;
    return j.dump();
}

// Appended after what the buffer holds, the same text as the library's; saved and loaded
// back, the same record.
template <class Record> void ExpectLibraryText(const Record& record) {
    // Starting from a non-empty buffer shows that AppendJson adds to the end: a writer that
    // cleared or overwrote it would lose the prefix.
    std::string buffer = "kept";
    AppendJson(record, buffer);
    EXPECT_EQ(buffer, "kept" + LibraryText(record));
    EXPECT_EQ(ToJson(record), LibraryText(record));
    FileStore files;
    Save(files, "record", record);
    // The byte-order mark belongs to the stored file only; ToJson returns the text without it.
    EXPECT_EQ(files.Read("record").bytes, std::string(kByteOrderMark) + LibraryText(record));
    EXPECT_EQ(Load(files, "record", Record{}), record);
}

TEST(RecordText, EveryRecordIsTheTextTheLibraryWroteAndLoadsBack) {
    ExpectLibraryText(PlayerData{});
    ExpectLibraryText(
        PlayerData{{0, 1, 2147, 9, kMaxCount, 123456789, 10, 7}, kMaxWave, {0, 1, 99, kMaxPlayerLevel}});
    GroundCellsData island;
    // The first, an inner and the last of the 200 cells, so a list shifted or cut short by one
    // shows up.
    island.CellIsOpen[0] = island.CellIsOpen[57] = island.CellIsOpen[199] = true;
    ExpectLibraryText(island);
    ExpectLibraryText(FightData{});
    // INT_MIN has no positive counterpart in an int, so a writer that negates first and then
    // prints digits would overflow on it.
    ExpectLibraryText(FightData{kMaxSoldiers, 3, INT_MIN});
    ExpectLibraryText(FightData{0, 0, INT_MAX});
    ExpectLibraryText(ConversionBuildingData{true, 1000});
    ExpectLibraryText(DefenseWallBuildingData{true});
}

TEST(RecordText, TheDeliveredRecordIsTheLibrarysTextForAnySiteName) {
    // The names cover quotes, backslashes, control characters with and without a short escape,
    // text outside ASCII, bytes that are not valid UTF-8, and an empty key.
    const std::string names[] = {"SawmillSite",
                                 "Site \"2\"",
                                 "back\\slash",
                                 std::string("tab\tnew\nline\rfeed\fbell\b\x01\x1f\x7f end"),
                                 "Лесопилка",
                                 std::string("bad \xff\xfe utf-8"),
                                 ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        DeliveredData record;
        // Trailing empty lists are dropped but inner ones stay, because a list's position is its
        // cell: these six are written as four.
        record.Cells = {{}, {1, 2}, {}, {kMaxCount}, {}, {}};
        record.Sites[name] = {4, 0, 7};
        record.Sites["Zed"] = {1};
        record.Sites["Empty"] = {}; // nothing handed over: left out

        // This variant sorts its keys, unlike the ordered one above, so sites must come out in
        // byte order: "Zed" precedes "back\slash" although it was added later.
        nlohmann::json reference = nlohmann::json::object();
        reference["Cells"] = std::vector<std::vector<int>>{{}, {1, 2}, {}, {kMaxCount}};
        reference["Sites"] = nlohmann::json::object();
        reference["Sites"][name] = std::vector<int>{4, 0, 7};
        reference["Sites"]["Zed"] = std::vector<int>{1};
        // With the replace handler an invalid byte becomes the Unicode replacement character,
        // where the default handler would throw; the false argument leaves Cyrillic unescaped.
        const std::string expected = reference.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

        std::string buffer = "kept";
        AppendJson(record, buffer);
        EXPECT_EQ(buffer, "kept" + expected);

        DeliveredData loaded;
        std::vector<std::string> problems;
        // Skips the four characters of "kept", which are not JSON.
        ASSERT_TRUE(FromJson(buffer.substr(4), loaded, problems));
        EXPECT_EQ(loaded.Cells, (std::vector<std::vector<int>>{{}, {1, 2}, {}, {kMaxCount}}));
        EXPECT_EQ(loaded.Sites.at("Zed"), std::vector<int>{1});
        // Only the count is checked for the varying name, since one with invalid bytes comes back
        // with replacement characters and would not be found under its original key.
        EXPECT_EQ(loaded.Sites.size(), 2u);
    }
    EXPECT_EQ(ToJson(DeliveredData{}), R"({"Cells":[],"Sites":{}})");
}
} // namespace
} // namespace isle
