#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/file_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::LogCapture;
using testing::ReadBytes;
using testing::TempFolder;
using Status = FileStore::ReadResult::Status;

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(FileStore, WritesWholeFilesReadsThemBackAndReportsEachWrite) {
    TempFolder temp;
    const std::string nested = temp / "not/there/yet";
    for (const std::string& folder : {nested, std::string()}) {
        SCOPED_TRACE(folder.empty() ? "in memory" : "on disk");
        FileStore files;
        files.SetFolder(folder);
        std::vector<std::string> written;
        files.SetAfterWrite([&](const std::string& id) { written.push_back(id); });

        EXPECT_EQ(files.Read("Fight").status, Status::Missing);
        ASSERT_TRUE(files.Write("Fight", "a longer first version"));
        ASSERT_TRUE(files.Write("Fight", "short"));
        ASSERT_TRUE(files.Write("warriors", std::string("\0bytes\xff", 7)));

        FileStore::ReadResult fight = files.Read("Fight");
        EXPECT_EQ(fight.status, Status::Found);
        EXPECT_EQ(fight.bytes, "short");
        EXPECT_EQ(files.Read("warriors").bytes, std::string("\0bytes\xff", 7));
        EXPECT_EQ(written, (std::vector<std::string>{"Fight", "Fight", "warriors"}));
        if (!folder.empty()) {
            EXPECT_EQ(ReadBytes(folder + "/Fight"), "short");
            std::vector<std::string> names = Listing(folder);
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"Fight", "warriors"}))
                << "no temporary file stays behind";
        }
    }
}

TEST(FileStore, AWriteThatFailsAtAnyStepLeavesTheOldFileWhole) {
    const struct {
        WriteStep step;
        const char* logged;
    } cases[] = {{WriteStep::CreateFolder, "creating the folder"},
                 {WriteStep::Open, "opening the temporary file"},
                 {WriteStep::Write, "writing"},
                 {WriteStep::Sync, "syncing"},
                 {WriteStep::Rename, "replacing the old file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        TempFolder temp;
        FileStore files;
        files.SetFolder(temp.Path());
        ASSERT_TRUE(files.Write("GameController", "old record"));
        int reported = 0;
        files.SetAfterWrite([&](const std::string&) { ++reported; });
        files.SetFaultHook([&](WriteStep s) { return s != c.step; });

        LogCapture log;
        EXPECT_FALSE(files.Write("GameController", "new record"));
        EXPECT_EQ(ReadBytes(temp / "GameController"), "old record");
        EXPECT_EQ(Listing(temp.Path()), std::vector<std::string>{"GameController"});
        EXPECT_EQ(reported, 0);
        EXPECT_TRUE(log.Has("cannot write '" + (temp / "GameController") + "'")) << log.Text();
        EXPECT_TRUE(log.Has(c.logged)) << log.Text();

        files.SetFaultHook(nullptr);
        EXPECT_TRUE(files.Write("GameController", "new record"));
        EXPECT_EQ(ReadBytes(temp / "GameController"), "new record");
    }
}

TEST(FileStore, ATemporaryFileLeftByACrashIsNeverReadAndIsReplacedByTheNextWrite) {
    TempFolder temp;
    FileStore files;
    files.SetFolder(temp.Path());
    ASSERT_TRUE(files.Write("Fight", "old"));
    testing::WriteBytes(temp / ".Fight.tmp", "torn ha");
    EXPECT_EQ(files.Read("Fight").bytes, "old");
    ASSERT_TRUE(files.Write("Fight", "new"));
    EXPECT_EQ(ReadBytes(temp / "Fight"), "new");
    EXPECT_FALSE(std::filesystem::exists(temp / ".Fight.tmp"));
}

TEST(FileStore, RealFailuresAreLoggedNotThrown) {
    TempFolder temp;
    testing::WriteBytes(temp / "a-file", "x");
    std::filesystem::create_directories(temp / "folder/Fight");

    LogCapture log;
    FileStore blocked;
    blocked.SetFolder(temp / "a-file"); // the data folder is taken by a plain file
    EXPECT_FALSE(blocked.Write("Fight", "record"));
    EXPECT_TRUE(log.Has("creating the folder")) << log.Text();

    FileStore files;
    files.SetFolder(temp / "folder");
    EXPECT_EQ(files.Read("Fight").status, Status::Failed); // a folder where the file should be
    EXPECT_TRUE(log.Has("not a regular file")) << log.Text();
    EXPECT_FALSE(files.Write("Fight", "record"));
}

TEST(FileStore, RefusesIdentifiersThatAreNotPlainNames) {
    TempFolder temp;
    const std::string outside = temp / "outside";
    const std::string refused[] = {"",           ".",        "..",    outside,
                                   "../outside", "sub/name", "name/", std::string("a\0b", 3)};
    for (const bool inMemory : {false, true}) {
        FileStore files;
        if (!inMemory) files.SetFolder(temp / "data");
        for (const std::string& id : refused) {
            SCOPED_TRACE("identifier '" + id + "'");
            LogCapture log;
            EXPECT_FALSE(files.Write(id, "record"));
            EXPECT_EQ(files.Read(id).status, Status::Refused);
            EXPECT_TRUE(log.Has("refused identifier")) << log.Text();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(temp / "data"));

    for (const char* id : {"GameController", "defensewall3", "tower.2", "..hidden", "a b"})
        EXPECT_TRUE(FileStore::IsPlainName(id)) << id;
}
} // namespace
} // namespace isle
