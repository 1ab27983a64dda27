/*
 * Pins down the format of the saved records and how forgiving their loading is. Small helpers push
 * a record, or raw bytes, through a FileStore, and the tests compare the result and the captured
 * log. A file that cannot be used as a whole gives back the caller's defaults, a member of the
 * wrong type keeps its own default, and a number outside its range is clamped. The last test works
 * in a real folder, where a damaged file must also be set aside before a save replaces it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/core/save_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace isle {
// Lets a failed comparison show the record.
static void PrintTo(const PlayerData& r, std::ostream* out) {
    *out << ToJson(r);
}

namespace {
using testing::LogCapture;
using testing::TempFolder;
// The UTF-8 byte-order mark. Saving puts it in front of the JSON; loading accepts text with or
// without it.
const std::string kBom = "\xEF\xBB\xBF";

// Returns the exact bytes that Save produces, so tests can compare the format itself as well as
// feed it back to LoadFrom.
template <class Record> std::string SavedBytes(const Record& record) {
    FileStore files;
    Save(files, "record", record);
    return files.Read("record").bytes;
}

// Writes the bytes as they are, without going through Save, so that a test can present content
// that saving would never produce.
template <class Record> Record LoadFrom(const std::string& bytes, Record defaults = {}) {
    FileStore files;
    files.Write("record", bytes);
    return Load(files, "record", defaults);
}

// Builds a JSON array of equal elements: "true" three times gives [true,true,true], and a count of
// 0 gives [].
std::string Repeated(const char* element, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + element;
    return out + "]";
}

// Member names, their order, the spacing and the defaults are all part of the expected text, so
// renaming or reordering a member fails here even when loading would still work.
TEST(Records, DefaultRecordsAreWrittenByteForByte) {
    EXPECT_EQ(SavedBytes(PlayerData{}),
              kBom + R"({"ResourceCountList":[0,0,0,0,0,0,0,0],"Wave":0,"PlayerLevels":[0,0,0,0]})");
    EXPECT_EQ(SavedBytes(GroundCellsData{}), kBom + "{\"CellIsOpen\":" + Repeated("false", 200) + "}");
    EXPECT_EQ(SavedBytes(FightData{}), kBom + R"({"WarriorCount":0,"ArcherCount":0,"TimeToNextWave":120})");
    EXPECT_EQ(SavedBytes(ConversionBuildingData{}), kBom + R"({"IsOpen":false,"CurrentResourceCounter":0})");
    EXPECT_EQ(SavedBytes(DefenseTowerBuildingData{}),
              kBom + R"({"IsOpen":false,"CurrentResourceCounter":0})");
    EXPECT_EQ(SavedBytes(DefenseWallBuildingData{}), kBom + R"({"IsOpen":false})");
    EXPECT_EQ(SavedBytes(UniversityData{}), kBom + R"({"IsOpen":false})");
    EXPECT_EQ(SavedBytes(TideData{}), kBom + R"({"BestWave":0})");
}

TEST(Records, EveryRecordComesBackAsSaved) {
    PlayerData player;
    // The largest allowed count is included to show that the limit itself comes back unchanged.
    player.ResourceCountList = {1, 2, 3, 4, kMaxCount, 6, 7, 0};
    player.Wave = 3;
    player.PlayerLevels = {0, 1, 2, 3};
    EXPECT_EQ(LoadFrom<PlayerData>(SavedBytes(player)), player);

    GroundCellsData island;
    // First, last and one in between, to catch a shift or a lost end in the list of 200.
    island.CellIsOpen[0] = island.CellIsOpen[57] = island.CellIsOpen[199] = true;
    EXPECT_EQ(LoadFrom<GroundCellsData>(SavedBytes(island)).CellIsOpen, island.CellIsOpen);

    const FightData fight = LoadFrom<FightData>(SavedBytes(FightData{4, 2, 120}));
    EXPECT_EQ(fight.WarriorCount, 4);
    EXPECT_EQ(fight.ArcherCount, 2);
    const auto building = LoadFrom<ConversionBuildingData>(SavedBytes(ConversionBuildingData{true, 9}));
    EXPECT_TRUE(building.IsOpen);
    EXPECT_EQ(building.CurrentResourceCounter, 9);
    EXPECT_TRUE(LoadFrom<DefenseTowerBuildingData>(SavedBytes(DefenseTowerBuildingData{true, 0})).IsOpen);
    EXPECT_TRUE(LoadFrom<DefenseWallBuildingData>(SavedBytes(DefenseWallBuildingData{true})).IsOpen);
    EXPECT_TRUE(LoadFrom<UniversityData>(SavedBytes(UniversityData{true})).IsOpen);
    EXPECT_EQ(LoadFrom<TideData>(SavedBytes(TideData{12})).BestWave, 12);
}

TEST(Records, MembersAreMatchedByNameMissingOnesKeepDefaultsUnknownOnesAreIgnored) {
    LogCapture log;
    PlayerData expected;
    expected.Wave = 2;
    expected.ResourceCountList[4] = 50;
    // No byte-order mark, other order, no PlayerLevels, an extra member.
    EXPECT_EQ(LoadFrom<PlayerData>(R"({"Wave":2,"Bonus":[1],"ResourceCountList":[0,0,0,0,50,0,0,0]})"),
              expected);

    const FightData fight = LoadFrom<FightData>(kBom + R"({"ArcherCount":3})");
    EXPECT_EQ(fight.ArcherCount, 3);
    EXPECT_EQ(fight.WarriorCount, 0);
    // The default here is 120, not 0, so a member that was merely zeroed would be noticed.
    EXPECT_EQ(fight.TimeToNextWave, 120);
    EXPECT_EQ(log.Text(), "") << "nothing here is a problem";
}

TEST(Records, ADamagedFileLoadsAsTheDefaultRecordAndSaysWhy) {
    PlayerData fallback;
    fallback.Wave = 7; // what the caller passes in is what comes back
    // An object with none of the record's members is no record of it either.
    for (const std::string& bytes : {std::string(), kBom, kBom + "{", kBom + R"({"Wave":})", kBom + "[1,2]",
                                     kBom + "null", std::string("\x00\xff\xfe garbage", 12), kBom + "{}",
                                     kBom + R"({"Bonus":3})", std::string("\xff\xfe{\0\"\0W\0", 8)}) {
        SCOPED_TRACE(bytes);
        // A fresh capture for each input, so a message left by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        // The fallback's wave of 7 differs from a new record's 0, which proves that the caller's
        // defaults come back and not a newly made record.
        EXPECT_EQ(LoadFrom<PlayerData>(bytes, fallback), fallback);
        EXPECT_TRUE(log.Has("record 'record' is damaged")) << log.Text();
    }
}

TEST(Records, MisshapenMembersKeepTheirDefaultsOutOfRangeOnesAreClampedAndAllAreLogged) {
    // Shortens the expected values in the table: counts that are not listed become 0, so
    // counts({1, 2, 3}) stands for 1, 2, 3 and five zeros.
    const auto counts = [](std::array<int, 8> c, int wave = 0, std::array<int, 4> levels = {}) {
        return PlayerData{c, wave, levels};
    };
    // Two rules meet in this table. A value that is no 32-bit integer keeps the default, so
    // 2147483648 leaves the wave at 0; one that fits but is out of range is clamped, so 2147483647
    // becomes kMaxWave. Whole numbers written as 3.0 or 2e0 count as integers. One bad element
    // does not spoil its neighbours.
    const struct {
        const char* json;
        PlayerData expected;
        // Null means that the input is acceptable and the log must stay empty.
        const char* logged;
    } cases[] = {
        {R"({"Wave":"2"})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"Wave":2.5})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"Wave":true})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"Wave":2147483648})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"Wave":-2147483649})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"Wave":18446744073709551615})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"Wave":3.0})", counts({}, 3), nullptr},
        {R"({"Wave":-0.0,"PlayerLevels":[1.0,2e0,0,0]})", counts({}, 0, {1, 2, 0, 0}), nullptr},
        {R"({"Wave":1e300})", {}, "'Wave' is not a 32-bit integer"},
        {R"({"ResourceCountList":[1,2,3,4,5,6,7,8,9,10],"Wave":1})", counts({1, 2, 3, 4, 5, 6, 7, 8}, 1),
         "'ResourceCountList' has 10 elements instead of 8; the extra ones are ignored"},
        {R"({"ResourceCountList":[1,2,3]})", counts({1, 2, 3}),
         "'ResourceCountList' has 3 elements instead of 8; the missing ones keep their default"},
        {R"({"ResourceCountList":{"0":1},"Wave":1})", counts({}, 1), "'ResourceCountList' is not an array"},
        {R"({"ResourceCountList":[1,"2",3,null,5,[6],7,99999999999]})", counts({1, 0, 3, 0, 5, 0, 7, 0}),
         "'ResourceCountList[1]' is not a 32-bit integer"},
        {R"({"PlayerLevels":null,"Wave":3})", counts({}, 3), "'PlayerLevels' is not an array"},
        // Out of range: clamped into it.
        {R"({"PlayerLevels":[1000000,0,0,0]})", counts({}, 0, {kMaxPlayerLevel, 0, 0, 0}),
         "'PlayerLevels[0]' is 1000000, out of range; it is 100"},
        {R"({"PlayerLevels":[-1,0,0,0]})", counts({}), "'PlayerLevels[0]' is -1"},
        {R"({"Wave":-2147483648})", counts({}), "'Wave' is -2147483648"},
        {R"({"Wave":2147483647})", counts({}, kMaxWave), "'Wave' is 2147483647"},
        {R"({"ResourceCountList":[-5,2147483647,0,0,0,0,0,0]})", counts({0, kMaxCount}),
         "'ResourceCountList[0]' is -5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        EXPECT_EQ(LoadFrom<PlayerData>(kBom + c.json), c.expected);
        if (c.logged) {
            EXPECT_TRUE(log.Has(std::string("record 'record': member ") + c.logged)) << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "");
        }
    }

    LogCapture log;
    GroundCellsData island = LoadFrom<GroundCellsData>(R"({"CellIsOpen":)" + Repeated("true", 250) + "}");
    // Of 250 elements the first 200 are kept, and the surplus must not be written past the end of
    // the list.
    EXPECT_EQ(std::count(island.CellIsOpen.begin(), island.CellIsOpen.end(), true), 200);
    island = LoadFrom<GroundCellsData>(R"({"CellIsOpen":[true,1,"true",true]})");
    // Only real JSON booleans count: the number 1 and the string "true" are refused, which leaves
    // cells 0 and 3 open and the absent ones at false.
    EXPECT_EQ(std::count(island.CellIsOpen.begin(), island.CellIsOpen.end(), true), 2);
    EXPECT_TRUE(island.CellIsOpen[0] && island.CellIsOpen[3]);
    EXPECT_TRUE(log.Has("'CellIsOpen[1]' is not true or false")) << log.Text();
    EXPECT_FALSE(LoadFrom<UniversityData>(R"({"IsOpen":"yes"})").IsOpen);
}

TEST(Records, TheArmyAndBuildingRecordsClampTheirValuesToo) {
    // The player record's cases are in the table above.
    LogCapture log;
    // A count below zero rises to 0 and one that is too large falls to kMaxSoldiers; the rest of
    // the record still loads.
    const FightData fight = LoadFrom<FightData>(R"({"WarriorCount":-3,"ArcherCount":99999999})");
    EXPECT_EQ(fight.WarriorCount, 0);
    EXPECT_EQ(fight.ArcherCount, kMaxSoldiers);
    EXPECT_EQ(LoadFrom<ConversionBuildingData>(R"({"IsOpen":true,"CurrentResourceCounter":-1})"),
              (ConversionBuildingData{true, 0}));
    EXPECT_EQ(LoadFrom<TideData>(R"({"BestWave":-4})").BestWave, 0);
    // The best wave shares its upper limit with the player's current wave.
    EXPECT_EQ(LoadFrom<TideData>(R"({"BestWave":2000000000})").BestWave, kMaxWave);
}

TEST(Records, CountsSaturateInsteadOfWrapping) {
    // The sum stays between 0 and kMaxCount. Adding 2147483647 to the limit would overflow a plain
    // int, and 2 - 5 gives 0 instead of -3. The last amount is the smallest int, written as a
    // subtraction because 2147483648 does not fit in an int literal.
    const struct {
        int count, amount, sum;
    } cases[] = {{5, 3, 8},
                 {kMaxCount - 1, 5, kMaxCount},
                 {kMaxCount, 2147483647, kMaxCount},
                 {2, -5, 0},
                 {0, -2147483647 - 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AddToCount(c.count, c.amount), c.sum) << c.count << " + " << c.amount;
}

TEST(Records, ADamagedFileOnDiskIsKeptAsideBeforeTheNextSaveWritesAFreshOne) {
    // The strings with zero bytes carry an explicit length, as they would otherwise end at the
    // first zero. The last entry is valid JSON padded beyond kMaxFileSize: it is refused for its
    // size, so its WarriorCount of 1 must not be loaded.
    const std::string damaged[] = {kBom + "{\"WarriorCount\":",
                                   "",
                                   std::string("\x8f\x01\xfe\x00\x7f", 5),
                                   std::string("\xff\xfe{\0}\0", 6), // UTF-16
                                   kBom + "{}",
                                   kBom + "{\"WarriorCount\":1" + std::string(FileStore::kMaxFileSize, ' ') +
                                       "}"};
    for (const std::string& bytes : damaged) {
        // Shortened so that the padded case does not flood the output.
        SCOPED_TRACE(bytes.substr(0, 20));
        TempFolder temp;
        FileStore files;
        files.SetFolder(temp.Path());
        // Puts the bytes on disk without using the store, as if the file had been there before the
        // game started.
        testing::WriteBytes(temp / "Fight", bytes);
        LogCapture log;
        FightData fight = Load(files, "Fight", FightData{});
        EXPECT_EQ(fight.WarriorCount, 0);
        EXPECT_TRUE(log.Has("record 'Fight' is damaged")) << log.Text();
        EXPECT_TRUE(log.Has("kept the damaged")) << log.Text();
        // Checked before the save below: the copy must exist as soon as loading has failed, since
        // saving overwrites the original.
        EXPECT_EQ(testing::ReadBytes(temp / "Fight.damaged"), bytes) << "what the player had is kept";
        fight.WarriorCount = 2;
        Save(files, "Fight", fight);
        // The new file is a complete record again, with the members the test never set written at
        // their defaults.
        EXPECT_EQ(testing::ReadBytes(temp / "Fight"),
                  kBom + R"({"WarriorCount":2,"ArcherCount":0,"TimeToNextWave":120})");
    }
}

} // namespace
} // namespace isle
