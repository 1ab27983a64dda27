/*
 * Exercises integer preferences through Storage: keys are set, saved as JSON in a folder and read
 * back by a second Storage opened on the same folder. Further cases start from files that are
 * malformed, oversized, very long or blocked by a directory, and check which keys remain, what is
 * logged and what is left on disk. Each test builds its own Storage, and those that use a file
 * call Open on a fresh temporary folder before touching the keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/storage.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::LogCapture;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using Keys = std::vector<std::pair<std::string, int>>;

TEST(Preferences, AKeyThatWasSetSurvivesARestart) {
    TempFolder temp;
    {
        Storage storage;
        storage.Open(temp.Path());
        Preferences& prefs = storage.Prefs();
        EXPECT_FALSE(prefs.HasKey("Tutorial"));
        EXPECT_EQ(prefs.GetInt("Tutorial"), 0);
        prefs.SetInt("Tutorial", 0);
        prefs.SetInt("TutorialNumber", 7);
        // Setting a key again replaces its value but keeps its first place, so Tutorial is still
        // written before TutorialNumber.
        prefs.SetInt("Tutorial", -1);
    }
    // The comparison is byte for byte, so key order and the lack of spaces are checked along with
    // the values.
    EXPECT_EQ(ReadBytes(temp / Preferences::kFileName), R"({"Tutorial":-1,"TutorialNumber":7})");

    Storage again;
    again.Open(temp.Path());
    EXPECT_TRUE(again.Prefs().HasKey("Tutorial"));
    EXPECT_EQ(again.Prefs().GetInt("TutorialNumber"), 7);
    EXPECT_EQ(again.Prefs().All(), (Keys{{"Tutorial", -1}, {"TutorialNumber", 7}}));
}

TEST(Preferences, WithoutAFolderKeysLiveInMemory) {
    Storage storage;
    storage.Prefs().SetInt("Wood", 3);
    EXPECT_TRUE(storage.Prefs().HasKey("Wood"));
    EXPECT_EQ(storage.Prefs().GetInt("Wood"), 3);
    // With no folder opened there is no file to read back, and Reload must not drop the keys held
    // in memory.
    storage.Prefs().Reload();
    EXPECT_EQ(storage.Prefs().GetInt("Wood"), 3);
}

TEST(Preferences, ADamagedFileKeepsOnlyWhatIsSafeAndSaysWhy) {
    // A file that does not parse as an object yields no keys, while a bad value costs only its own
    // key. In the last case 1 and -2147483648 fit 32 bits and stay; "2", 2.5, 3000000000 (above
    // 2147483647) and null are dropped.
    const struct {
        const char* file;
        Keys kept;
        // Null means that the log is not checked, not that it has to be empty.
        const char* logged;
    } cases[] = {
        {"{\"Wood\":1,", {}, "is damaged"},
        {"[1,2]", {}, "is damaged"},
        {"\xEF\xBB\xBF{\"Wood\":1}", {{"Wood", 1}}, nullptr},
        {R"({"Wood":1,"Apple":"2","Stone":2.5,"Ore":3000000000,"Coin":-2147483648,"Iron":null})",
         {{"Wood", 1}, {"Coin", -2147483648}},
         "key 'Ore' does not hold a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder temp;
        WriteBytes(temp / Preferences::kFileName, c.file);
        // The capture starts before Open, because the messages under test are logged while the
        // file loads.
        LogCapture log;
        Storage storage;
        storage.Open(temp.Path());
        EXPECT_EQ(storage.Prefs().All(), c.kept);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged)) << log.Text();
        }

        storage.Prefs().SetInt("Tutorial", 1); // the next write leaves a sound file
        Storage again;
        again.Open(temp.Path());
        EXPECT_EQ(again.Prefs().GetInt("Tutorial"), 1);
    }
}

TEST(Preferences, SeveralKeysGoInOneWrite) {
    Storage storage;
    int writes = 0;
    // The hook counts writes, not keys: one for SetInt and one for the three keys of SetInts make
    // 2.
    storage.Files().SetAfterWrite([&](const std::string&) { ++writes; });
    storage.Prefs().SetInt("Tutorial", 1);
    storage.Prefs().SetInts({{"Wood", 0}, {"Tutorial", 2}, {"Apple", 0}});
    EXPECT_EQ(writes, 2);
    // Tutorial keeps the place it got from the first call, and the new keys follow in the order
    // given, zeros included.
    EXPECT_EQ(storage.Prefs().All(), (Keys{{"Tutorial", 2}, {"Wood", 0}, {"Apple", 0}}));
    storage.Prefs().SetInts({});
    EXPECT_EQ(writes, 2) << "nothing to set, nothing written";
}

TEST(Preferences, ADamagedFileIsKeptAsideAndAnUnreadableOneIsNeverWrittenOver) {
    // The second string needs its explicit length of 6, or it would end at its first zero byte.
    // The third is one byte over the size limit.
    for (const std::string& damaged : {std::string("{\"Wood\":1,"), std::string("\xff\xfe{\0}\0", 6),
                                       std::string(FileStore::kMaxFileSize + 1, ' ')}) {
        TempFolder temp;
        WriteBytes(temp / Preferences::kFileName, damaged);
        LogCapture log;
        Storage storage;
        storage.Open(temp.Path());
        EXPECT_TRUE(storage.Prefs().All().empty());
        EXPECT_EQ(ReadBytes(temp / "preferences.json.damaged"), damaged);
        EXPECT_TRUE(log.Has("kept the damaged")) << log.Text();
        storage.Prefs().SetInt("Wood", 0);
        EXPECT_EQ(ReadBytes(temp / Preferences::kFileName), R"({"Wood":0})");
    }

    TempFolder temp;
    // The directory has a child so that it is not empty: it can neither be read as a file nor
    // removed by a plain delete.
    std::filesystem::create_directories(temp / "preferences.json/in-the-way");
    Storage storage;
    storage.Open(temp.Path());
    storage.Prefs().SetInt("Tutorial", 1);
    EXPECT_EQ(storage.Prefs().GetInt("Tutorial"), 1) << "the game plays on with its keys in memory";
    EXPECT_TRUE(std::filesystem::is_directory(temp / "preferences.json/in-the-way"));
}

TEST(Preferences, ALargeFileKeepsItsOrderLastValuesAndWholeNumbers) {
    std::string file = "{";
    Keys expected;
    for (int i = 0; i < 20000; ++i) {
        // Entries look like "k7":7.0, so a whole number written with a fraction part has to load
        // as an integer.
        file += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i) + ".0";
        expected.emplace_back("k" + std::to_string(i), i);
    }
    file += R"(,"k7":-7,"nested":{"Wood":3},"list":[1]})";
    // The repeated k7 comes last in the file: its value wins, yet the key stays at index 7.
    expected[7].second = -7;
    TempFolder temp;
    WriteBytes(temp / Preferences::kFileName, file);
    LogCapture log;
    Storage storage;
    storage.Open(temp.Path());
    EXPECT_EQ(storage.Prefs().All(), expected);
    EXPECT_FALSE(storage.Prefs().HasKey("Wood")) << "only top-level keys count";
    EXPECT_TRUE(log.Has("key 'nested' does not hold")) << log.Text();
    EXPECT_EQ(storage.Prefs().GetInt("k19999"), 19999);
}
} // namespace
} // namespace isle
