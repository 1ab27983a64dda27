#include <gtest/gtest.h>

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
        prefs.SetInt("Tutorial", -1);
    }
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
    storage.Prefs().Reload();
    EXPECT_EQ(storage.Prefs().GetInt("Wood"), 3);
}

TEST(Preferences, ADamagedFileKeepsOnlyWhatIsSafeAndSaysWhy) {
    const struct {
        const char* file;
        Keys kept;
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
} // namespace
} // namespace isle
