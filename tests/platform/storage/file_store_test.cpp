/*
 * Drives FileStore against real temporary folders, and in a few tests in memory, to check that a
 * record on disk is either the old one or the new one, whole. A write goes through a temporary
 * file named ".<id>.tmp" and a rename; records written as a group also use a journal, ".together",
 * which the next SetFolder uses to finish or drop a save that was cut short. Fault callbacks make
 * a chosen write step fail, and one test ends a forked process at each step in turn. Most checks
 * read the folder directly, so that the store does not vouch for itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/storage/file_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::LogCapture;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using Status = FileStore::ReadResult::Status;

// Returns bare names, those starting with a dot included, so a leftover temporary file or journal
// shows up. The order is whatever the file system gives, so callers sort before comparing several
// names. The folder must exist, or the iterator throws.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(FileStore, WritesWholeFilesReadsThemBackAndReportsEachWrite) {
    TempFolder temp;
    const std::string nested = temp / "not/there/yet";
    // The same steps run twice, first in a nested folder that does not exist yet and that the
    // store has to create, then with no folder at all.
    for (const std::string& folder : {nested, std::string()}) {
        SCOPED_TRACE(folder.empty() ? "in memory" : "on disk");
        FileStore files;
        files.SetFolder(folder);
        std::vector<std::string> written;
        files.SetAfterWrite([&](const std::string& id) { written.push_back(id); });

        EXPECT_EQ(files.Read("Fight").status, Status::Missing);
        ASSERT_TRUE(files.Write("Fight", "a longer first version"));
        // Shorter than the version before it, so any bytes left over from the longer one would
        // show.
        ASSERT_TRUE(files.Write("Fight", "short"));
        // The length is given because the bytes start with a zero, where a plain literal would
        // end: 1 + 5 + 1 = 7 bytes, and all of them must come back.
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
        // The hook returns false for the step that is to fail and true for the others. It is set
        // only after the first write, so that the old record lands undisturbed.
        files.SetFaultHook([&](WriteStep s) { return s != c.step; });

        LogCapture log;
        EXPECT_FALSE(files.Write("GameController", "new record"));
        EXPECT_EQ(ReadBytes(temp / "GameController"), "old record");
        // Even when the failure comes late, at the sync or the rename, the temporary file already
        // made must be gone again.
        EXPECT_EQ(Listing(temp.Path()), std::vector<std::string>{"GameController"});
        // The callback speaks only of writes that succeeded.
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
    // Planted after SetFolder, because SetFolder clears such files itself and the write would then
    // have nothing to replace.
    testing::WriteBytes(temp / ".Fight.tmp", "torn ha");
    EXPECT_EQ(files.Read("Fight").bytes, "old");
    ASSERT_TRUE(files.Write("Fight", "new"));
    EXPECT_EQ(ReadBytes(temp / "Fight"), "new");
    EXPECT_FALSE(std::filesystem::exists(temp / ".Fight.tmp"));
}

TEST(FileStore, RealFailuresAreLoggedNotThrown) {
    TempFolder temp;
    testing::WriteBytes(temp / "a-file", "x");
    // A folder now stands at the very path where the record "Fight" would be a file.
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
    // Seen from the data folder, "../outside" leads to this same path, so the one check after the
    // loop covers both the full path and the relative one.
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
    // Neither SetFolder nor a refused write creates the data folder; it appears only with the
    // first accepted write.
    EXPECT_FALSE(std::filesystem::exists(temp / "data"));

    // Dots and spaces are fine within a name, even two leading dots; only the exact names "." and
    // ".." are refused for their dots.
    for (const char* id : {"GameController", "defensewall3", "tower.2", "..hidden", "a b"})
        EXPECT_TRUE(FileStore::IsPlainName(id)) << id;
}

// The faults a player's device throws at the store. Each leaves the old file whole, is
// logged with its cause, and the write goes through once the fault is gone and the next
// autosave retries it.
TEST(FileStore, EveryIOFaultKeepsTheOldFileAndTheWriteIsRetriedLater) {
    const struct {
        const char* fault;
        WriteStep step;
        // The errno to inject at the step; 0 means that the fault is not injected but real, made
        // with a folder in the way.
        int error;
        const char* logged;
    } cases[] = {
        {"full disk while writing", WriteStep::Write, ENOSPC, "No space left on device"},
        {"full disk at the sync", WriteStep::Sync, ENOSPC, "No space left on device"},
        {"read-only folder", WriteStep::Open, EROFS, "Read-only file system"},
        {"permission denied", WriteStep::Open, EACCES, "Permission denied"},
        {"quota at the rename", WriteStep::Rename, EDQUOT, "quota"},
        {"a folder in the way", WriteStep::Open, 0, "opening the temporary file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder temp;
        FileStore files;
        files.SetFolder(temp.Path());
        ASSERT_TRUE(files.Write("GroundController", "12 open cells"));
        // The fault callback reads this by reference, so clearing it later ends the fault without
        // setting a new callback.
        bool faulty = true;
        // The blocking folder has to hold something, since an empty one could be removed by a
        // plain rmdir. It is made after the first write, which needs the temporary name itself.
        if (c.error)
            files.SetFaultErrors([&](WriteStep s) { return faulty && s == c.step ? c.error : 0; });
        else
            std::filesystem::create_directories(temp / ".GroundController.tmp/inside");

        LogCapture log;
        EXPECT_FALSE(files.Write("GroundController", "13 open cells"));
        EXPECT_EQ(ReadBytes(temp / "GroundController"), "12 open cells");
        EXPECT_TRUE(log.Has(c.logged)) << log.Text();
        EXPECT_TRUE(files.HasUnsaved());
        files.RetryUnsaved(); // still faulty: still kept
        EXPECT_EQ(ReadBytes(temp / "GroundController"), "12 open cells");
        // When writing at once, a failed write does not change what Read returns: the caller gets
        // the bytes on disk, while the newer ones wait to be retried.
        EXPECT_EQ(files.Read("GroundController").bytes, "12 open cells");

        faulty = false;
        // Removes the folder in the way; for the injected faults there is nothing here, and
        // remove_all then does nothing.
        std::filesystem::remove_all(temp / ".GroundController.tmp");
        files.RetryUnsaved();
        EXPECT_FALSE(files.HasUnsaved());
        EXPECT_EQ(ReadBytes(temp / "GroundController"), "13 open cells");
    }
}

TEST(FileStore, AFileThatCannotBeReadIsNeverWrittenOver) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "GameController/x"); // a folder in its place
    std::filesystem::create_symlink("/dev/zero", temp / "Fight");   // endless bytes
    // Opening a pipe for reading normally blocks until a writer comes, so the store has to
    // recognise it as no regular file instead of waiting.
    ASSERT_EQ(::mkfifo((temp / "warriors").c_str(), 0600), 0);      // nothing ever comes
    FileStore files;
    files.SetFolder(temp.Path());
    for (const char* id : {"GameController", "Fight", "warriors"}) {
        SCOPED_TRACE(id);
        LogCapture log;
        // This read decides what follows: its failure marks the identifier as held, and the Write
        // below is refused because of that. Without it, defaults would replace data that might
        // still be recovered.
        EXPECT_EQ(files.Read(id).status, Status::Failed);
        EXPECT_TRUE(log.Has("it is kept as it is")) << log.Text();
        EXPECT_TRUE(files.IsHeld(id));
        EXPECT_FALSE(files.Write(id, "defaults"));
        EXPECT_FALSE(files.Read(id).status == Status::Found);
        // The second search starts one character past the first hit, so finding nothing means that
        // the message was logged once, although the record was read twice.
        EXPECT_EQ(log.Text().find("cannot read", log.Text().find("cannot read") + 1), std::string::npos)
            << "said once";
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp / "GameController/x"));
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "Fight"));
    EXPECT_FALSE(files.HasUnsaved()) << "a held file is not retried either";
}

TEST(FileStore, TemporaryFilesAreMadeAfreshAndStaleOnesRemovedAtStart) {
    TempFolder temp;
    const std::string victim = temp / "victim";
    WriteBytes(victim, "not the game's");
    std::filesystem::create_directories(temp / "data");
    WriteBytes(temp / "data/.Fight.tmp", "torn ha");
    // A link under a temporary file's name: opening it for writing would overwrite the victim
    // instead.
    std::filesystem::create_symlink(victim, temp / "data/.warriors.tmp");
    WriteBytes(temp / "data/.keep", "not a temporary file");

    LogCapture log;
    FileStore files;
    files.SetFolder(temp / "data");
    EXPECT_FALSE(std::filesystem::exists(temp / "data/.Fight.tmp"));
    // Asks about the link itself; exists() would follow it to the victim, which is still there,
    // and so could not tell whether the link was removed.
    EXPECT_FALSE(std::filesystem::is_symlink(temp / "data/.warriors.tmp"));
    // A leading dot alone does not make a file stale; this one lacks the .tmp ending.
    EXPECT_TRUE(std::filesystem::exists(temp / "data/.keep"));
    EXPECT_TRUE(log.Has("removed '.Fight.tmp'")) << log.Text();

    // A link planted while the game runs is replaced, never written through.
    std::filesystem::create_symlink(victim, temp / "data/.GameController.tmp");
    ASSERT_TRUE(files.Write("GameController", "record"));
    EXPECT_EQ(ReadBytes(victim), "not the game's");
    EXPECT_EQ(ReadBytes(temp / "data/GameController"), "record");
    EXPECT_FALSE(std::filesystem::exists(temp / "data/.GameController.tmp"));
}

TEST(FileStore, WritingBehindTheFrameKeepsReadsCurrentAndFailuresRetried) {
    TempFolder temp;
    FileStore files;
    files.SetFolder(temp.Path());
    files.SetWriteBehind(true);
    std::vector<std::string> written;
    // With write-behind on, the callback may run on another thread, so the list it fills is
    // guarded.
    std::mutex lock;
    files.SetAfterWrite([&](const std::string& id) {
        std::lock_guard hold(lock);
        written.push_back(id);
    });
    for (int i = 0; i <= 50; ++i)
        ASSERT_TRUE(files.Write("GameController", "version " + std::to_string(i)));
    EXPECT_EQ(files.Read("GameController").bytes, "version 50") << "seen at once, before the disk";
    files.Flush();
    EXPECT_EQ(ReadBytes(temp / "GameController"), "version 50");
    EXPECT_FALSE(files.HasUnsaved());
    const size_t writes = written.size();
    // 51 versions were handed over. Two writes leave room for one that was already under way and
    // one more with the latest bytes; versions in between may be skipped, but never the last.
    EXPECT_LE(writes, 2u) << "a burst of saves of one file settles into one write";
    files.Write("GameController", "version 50");
    files.Flush();
    EXPECT_EQ(written.size(), writes) << "the bytes on disk are not written again";

    // Atomic because the fault callback may read it on the writing thread while the test changes
    // it.
    std::atomic<bool> full{true};
    files.SetFaultErrors([&](WriteStep s) { return full && s == WriteStep::Write ? ENOSPC : 0; });
    files.Write("GameController", "version 51");
    files.Flush();
    // Write has returned long before the disk fails, so a failure behind the frame shows up here
    // and not in its result.
    EXPECT_TRUE(files.HasUnsaved());
    EXPECT_EQ(ReadBytes(temp / "GameController"), "version 50");
    full = false;
    files.RetryUnsaved();
    // A retry is also handed to the writer behind the frame, so the disk may be checked only after
    // another Flush.
    files.Flush();
    EXPECT_FALSE(files.HasUnsaved());
    EXPECT_EQ(ReadBytes(temp / "GameController"), "version 51");

    files.Write("Fight", "last words");
    files.SetWriteBehind(false); // as at exit: waits for the disk
    EXPECT_EQ(ReadBytes(temp / "Fight"), "last words");
}

TEST(FileStore, ADamagedFileIsMovedAsideInMemoryAndOnDisk) {
    TempFolder temp;
    for (const bool inMemory : {false, true}) {
        FileStore files;
        if (!inMemory) files.SetFolder(temp.Path());
        files.Write("GameController", "older damage");
        // Leaves an earlier damaged copy in place, so the second MoveAside has to replace it and
        // not fail on the existing name.
        files.MoveAside("GameController");
        files.Write("GameController", "{garbage");
        LogCapture log;
        files.MoveAside("GameController");
        EXPECT_EQ(files.Read("GameController").status, Status::Missing);
        EXPECT_EQ(files.Read("GameController.damaged").bytes, "{garbage") << "the latest damage is kept";
        // The message is expected only on disk; in memory just the move itself is checked.
        if (!inMemory) {
            EXPECT_TRUE(log.Has("kept the damaged")) << log.Text();
        }
        EXPECT_TRUE(files.Write("GameController", "fresh"));
        EXPECT_EQ(files.Read("GameController").bytes, "fresh");
    }
}
} // namespace
} // namespace isle

namespace isle {
namespace {
// A run killed at every step of writing three records together: the next start finds all
// three old or all three new, never a mix, and nothing left over.
TEST(FileStore, RecordsWrittenTogetherLandTogetherWhereverTheRunIsKilled) {
    // Already in sorted order, capitals before small letters, so the sorted listing can be
    // compared with it directly.
    const std::vector<std::string> ids = {"GameController", "GroundController", "warriors"};
    bool keptOld = false, finishedNew = false;
    // Each round ends the child one write step later. No count of steps is written down: the loop
    // stops at the first round in which the child gets through, so it adapts when a step is added
    // to the store.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        TempFolder temp;
        for (const std::string& id : ids)
            WriteBytes(temp / id, "old " + id);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileStore files;
            files.SetFolder(temp.Path());
            int steps = 0;
            // Called at each write step, it counts them and ends the process at the chosen one;
            // returning 0 means no fault. Exit code 3 tells the parent that the child was stopped,
            // while 0 means that it finished.
            files.SetFaultErrors([&](WriteStep) {
                if (++steps == killAt) ::_exit(3); // as SIGKILL: no clean-up of any kind
                return 0;
            });
            {
                // The group writes its records when it goes out of scope. The inner block must
                // therefore close before _exit(0), which runs no destructors and would drop the
                // whole save.
                FileStore::Group together(files);
                for (const std::string& id : ids)
                    files.Write(id, "new " + id);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == 3;

        FileStore next;
        // Plays the next start: SetFolder finishes or drops the interrupted save before anything
        // is read.
        next.SetFolder(temp.Path());
        std::string first;
        for (const std::string& id : ids) {
            const std::string bytes = next.Read(id).bytes;
            // "old " and "new " are both four characters long, so this cuts off the age. The bytes
            // must then equal age plus identifier, which rules out torn records and records under
            // a wrong name.
            const std::string age = bytes.substr(0, 4);
            if (first.empty()) first = age;
            EXPECT_EQ(bytes, age + id);
            EXPECT_EQ(age, first) << id << " is from another moment than " << ids[0];
        }
        // The conditional picks which of the two flags to set. Both must be set by the end, or the
        // kills did not reach both sides of the moment at which the save becomes binding.
        if (killed) (first == "old " ? keptOld : finishedNew) = true;
        std::vector<std::string> names = Listing(temp.Path());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, ids) << "no temporary file or journal stays behind";
        if (!killed) break;
    }
    EXPECT_TRUE(keptOld) << "a kill before the journal keeps the old files";
    EXPECT_TRUE(finishedNew) << "a kill among the renames is finished at the next start";
}

// The moments of a group's write that no write step marks, laid out as a kill there leaves
// the folder. The next launch loads exactly what its folder holds once the save is
// finished or dropped, the newest complete save wins, and saving back what it loaded (as a
// launch does at its exit) changes no byte. "warriors" is new in this save.
TEST(FileStore, ALaunchLoadsWhatTheFolderHoldsAfterFinishingAKilledSave) {
    const std::vector<std::string> ids = {"GameController", "GroundController", "warriors"};
    struct KillPoint {
        const char* moment;
        const char* journalNew; // under the journal's temporary name; null: none
        bool journal;
        size_t renamed; // records already under their own names
        bool newestWins;
    };
    // The outcome turns on one thing, whether ".together" exists. Without it the old save stands,
    // even if ".together.new" already lists all records; with it the new save is finished, however
    // many records were renamed.
    const KillPoint points[] = {
        {"all temporaries synced, no journal yet", nullptr, false, 0, false},
        {"the journal half written", "GameController\nGround", false, 0, false},
        {"the journal written, not yet renamed", "GameController\nGroundController\nwarriors\n", false, 0,
         false},
        {"the journal down, nothing renamed", nullptr, true, 0, true},
        {"the journal down, one record renamed", nullptr, true, 1, true},
        {"every record renamed, the journal not yet removed", nullptr, true, 3, true},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.moment);
        TempFolder temp;
        // The complete save before, then the newer one stopped at this point.
        for (size_t i = 0; i < 2; ++i)
            WriteBytes(temp / ids[i], "old " + ids[i]);
        // With renamed = 1, GameController already holds its new bytes under its own name, while
        // GroundController and warriors still wait in their .tmp files, as in a save stopped
        // between two renames.
        for (size_t i = 0; i < ids.size(); ++i)
            WriteBytes(temp / (i < point.renamed ? ids[i] : "." + ids[i] + ".tmp"), "new " + ids[i]);
        if (point.journalNew) WriteBytes(temp / ".together.new", point.journalNew);
        if (point.journal) WriteBytes(temp / ".together", "GameController\nGroundController\nwarriors\n");

        // The first launch settles the interrupted save and writes back what it loaded; the second
        // must find that same state and change nothing more.
        for (int launch = 1; launch <= 2; ++launch) {
            SCOPED_TRACE("launch " + std::to_string(launch));
            FileStore next;
            next.SetFolder(temp.Path());
            std::vector<std::string> expected = ids;
            // "warriors" has no older version, so when the new save is dropped its file must not
            // exist at all.
            if (!point.newestWins) expected.pop_back();
            std::vector<std::string> names = Listing(temp.Path());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, expected) << "no temporary file or journal stays behind";
            for (const std::string& id : ids) {
                const auto loaded = next.Read(id);
                const bool onDisk = std::filesystem::exists(temp / id);
                EXPECT_EQ(loaded.status, onDisk ? Status::Found : Status::Missing) << id;
                if (onDisk) EXPECT_EQ(loaded.bytes, ReadBytes(temp / id)) << id;
                if (id != "warriors" || point.newestWins)
                    EXPECT_EQ(loaded.bytes, (point.newestWins ? "new " : "old ") + id) << id;
                // Saves back exactly what was loaded, so a wrongly loaded record would reach the
                // disk and be caught below.
                if (onDisk) EXPECT_TRUE(next.Write(id, loaded.bytes));
            }
            next.Flush();
            for (const std::string& id : expected)
                EXPECT_EQ(ReadBytes(temp / id), (point.newestWins ? "new " : "old ") + id) << id;
        }
    }
}

TEST(FileStore, ALoneWriteTakesTheCompanionsAlongAndAFailedGroupIsRetriedWhole) {
    TempFolder temp;
    FileStore files;
    files.SetFolder(temp.Path());
    std::string player = "coins 1";
    // Runs when another record is written on its own, so that both go out together. It reads
    // `player` at that moment, not when it was set. It calls Write itself, so the store must not
    // run it again for that inner write, or the calls would not end.
    files.SetCompanions([&] { files.Write("GameController", player); });
    files.Write("warriors", "counter 0");
    EXPECT_EQ(ReadBytes(temp / "GameController"), "coins 1");

    // The coins went into the building: both files change, or neither.
    bool full = true;
    files.SetFaultErrors([&](WriteStep s) { return full && s == WriteStep::Write ? ENOSPC : 0; });
    // Changes only the value in memory; the player's record follows through the companions when
    // warriors is written.
    player = "coins 0";
    files.Write("warriors", "counter 1");
    EXPECT_EQ(ReadBytes(temp / "GameController"), "coins 1");
    EXPECT_EQ(ReadBytes(temp / "warriors"), "counter 0");
    EXPECT_TRUE(files.HasUnsaved());
    full = false;
    // One retry has to bring both files up to date, since the failed group is kept as a whole.
    files.RetryUnsaved();
    EXPECT_EQ(ReadBytes(temp / "GameController"), "coins 0");
    EXPECT_EQ(ReadBytes(temp / "warriors"), "counter 1");
    EXPECT_FALSE(files.HasUnsaved());
}
} // namespace
} // namespace isle

namespace isle {
namespace {
TEST(FileStore, WritesOfChangingRecordsLandUnderTheirOwnNamesGroupAfterGroup) {
    // Each round writes a different set of files; what an earlier round left must never
    // turn up under another name or be mixed with the new bytes.
    const std::vector<std::vector<std::pair<std::string, std::string>>> rounds = {
        {{"GameController", "a long first version of the player"}, {"Fight", "f1"}},
        {{"delivered.json", "d1"}},
        {{"Fight", "f2"}, {"sawmill", "s1"}, {"GameController", "p2"}},
        {{"university", "u1"}},
    };
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "writing behind" : "writing at once");
        TempFolder temp;
        FileStore files;
        files.SetFolder(temp.Path());
        files.SetWriteBehind(behind);
        // Grows from round to round, so after each one the files of earlier rounds are checked
        // again: after the second round GameController must still hold its long first text.
        std::map<std::string, std::string> expected;
        for (const auto& round : rounds) {
            {
                // The block ends the group before Flush; while it is still open, its records need
                // not be on their way to the disk.
                FileStore::Group together(files);
                for (const auto& [id, bytes] : round) {
                    files.Write(id, bytes);
                    expected[id] = bytes;
                }
            }
            files.Flush();
            for (const auto& [id, bytes] : expected)
                EXPECT_EQ(ReadBytes(temp / id), bytes) << id;
        }
    }
}

TEST(FileStore, NestedTextBuffersKeepTheirOwnText) {
    FileStore files;
    std::vector<std::unique_ptr<FileStore::TextBuffer>> levels;
    for (int i = 0; i < 6; ++i) { // past the kept ones
        // The first star reaches the TextBuffer, the second its string. All six are alive at once,
        // so no two may share a string.
        levels.push_back(std::make_unique<FileStore::TextBuffer>(files));
        **levels.back() = "level " + std::to_string(i);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(**levels[i], "level " + std::to_string(i));
    // Gives the buffers back while they still hold text, so one that is handed out again has to be
    // emptied first.
    levels.clear();
    FileStore::TextBuffer again(files);
    EXPECT_EQ(*again, "") << "a buffer starts empty";
}
} // namespace
} // namespace isle

namespace isle {
namespace {
TEST(FileStore, WhileARecordIsHeldNoOtherRecordIsWrittenButAFileThatStandsAloneIs) {
    TempFolder temp;
    // A folder in place of the record makes its read fail, and this holds the record. The others
    // are refused too, because they would be saved next to defaults standing in for data that
    // could not be read.
    std::filesystem::create_directories(temp / "GameController/in-the-way");
    WriteBytes(temp / "GroundController", "rafts of won waves open");
    FileStore files;
    files.SetFolder(temp.Path());
    files.SetStandsAlone("preferences.json");
    LogCapture log;
    EXPECT_EQ(files.Read("GameController").status, Status::Failed);
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "in a group" : "alone");
        // Uses the explicit calls because only one of the two passes wants a group. The refusals
        // have to come from Write itself, before EndGroup.
        if (together) files.BeginGroup();
        EXPECT_FALSE(files.Write("GroundController", "rafts saved back as water"));
        EXPECT_FALSE(files.Write("Fight", "made with the default player in view"));
        EXPECT_TRUE(files.Write("preferences.json", "{\"Tutorial\":1}"));
        if (together) files.EndGroup();
        // Would bring out a refused write that had been kept for later; the old bytes checked next
        // show that refused records are dropped.
        files.RetryUnsaved();
        EXPECT_EQ(ReadBytes(temp / "GroundController"), "rafts of won waves open");
        EXPECT_FALSE(std::filesystem::exists(temp / "Fight"));
        EXPECT_EQ(ReadBytes(temp / "preferences.json"), "{\"Tutorial\":1}");
    }
    EXPECT_FALSE(files.HasUnsaved());
    const std::string said = "no record is saved in this run while 'GameController' cannot be read";
    EXPECT_TRUE(log.Has(said)) << log.Text();
    // Counts on the check before it: if the message were missing altogether, this search would
    // find nothing either and pass.
    EXPECT_EQ(log.Text().find(said, log.Text().find(said) + 1), std::string::npos) << "said once";

    // A held file that stands alone holds nothing else back.
    TempFolder other;
    std::filesystem::create_directories(other / "preferences.json/in-the-way");
    FileStore next;
    next.SetFolder(other.Path());
    next.SetStandsAlone("preferences.json");
    EXPECT_EQ(next.Read("preferences.json").status, Status::Failed);
    EXPECT_TRUE(next.Write("GameController", "record"));
    EXPECT_EQ(ReadBytes(other / "GameController"), "record");
}

TEST(FileStore, AFileOrFolderRemovedWhileTheGameRunsIsWrittenAgainInFull) {
    for (const bool behind : {false, true}) {
        for (const bool wholeFolder : {true, false}) {
            SCOPED_TRACE(std::string(behind ? "writing behind, " : "writing at once, ") +
                         (wholeFolder ? "the folder removed" : "one file removed"));
            TempFolder temp;
            // A folder inside the temporary one, so that it can be removed whole while the outer
            // one stays.
            const std::string folder = temp / "data";
            FileStore files;
            files.SetFolder(folder);
            files.SetWriteBehind(behind);
            files.Write("GameController", "player");
            files.Write("sawmill", "built");
            files.Write("preferences.json", "settings"); // unchanged all run, saved by no one at exit
            files.Flush();
            if (wholeFolder)
                std::filesystem::remove_all(folder);
            else
                std::filesystem::remove(temp / "data/sawmill");
            LogCapture log;
            // The exit's save: the same bytes as before, which used to be skipped for good.
            {
                // These bytes equal the last ones written, and the store does not rewrite
                // unchanged records. It therefore has to notice that a file is gone, or the lost
                // records would never come back.
                FileStore::Group exit(files);
                files.Write("GameController", "player");
                files.Write("sawmill", "built");
            }
            files.Flush();
            EXPECT_EQ(ReadBytes(temp / "data/GameController"), "player");
            EXPECT_EQ(ReadBytes(temp / "data/sawmill"), "built");
            // Not part of the exit's save. After the folder was removed it can only return from
            // what the store remembers of its earlier writes.
            EXPECT_EQ(ReadBytes(temp / "data/preferences.json"), "settings");
            EXPECT_TRUE(log.Has("is gone")) << log.Text();
            EXPECT_FALSE(files.HasUnsaved());
        }
    }
}

TEST(FileStore, AnythingPlantedAtTheJournalsNameIsTakenAwayNotWrittenThrough) {
    TempFolder temp;
    const std::string victim = temp / "victim";
    WriteBytes(victim, "not the game's");
    std::filesystem::create_directories(temp / "data");
    FileStore files;
    files.SetFolder(temp / "data");
    // The first pass plants a link, where writing through would damage the victim; the second a
    // plain file, which must not stop the save or end up in the journal.
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        if (link)
            std::filesystem::create_symlink(victim, temp / "data/.together.new");
        else
            WriteBytes(temp / "data/.together.new", "someone else's");
        // Different bytes in each pass, so that the second save is not skipped as unchanged and
        // does meet the planted file.
        const std::string bytes = link ? "first" : "second";
        {
            FileStore::Group together(files);
            files.Write("GameController", bytes);
            files.Write("GroundController", bytes);
        }
        EXPECT_FALSE(files.HasUnsaved());
        EXPECT_EQ(ReadBytes(temp / "data/GameController"), bytes);
        EXPECT_EQ(ReadBytes(temp / "data/GroundController"), bytes);
        EXPECT_EQ(ReadBytes(victim), "not the game's");
        EXPECT_FALSE(std::filesystem::exists(temp / "data/.together.new"));
        // Once the save is complete the journal has to go, or the next start would take the save
        // for an interrupted one.
        EXPECT_FALSE(std::filesystem::exists(temp / "data/.together"));
    }
}
} // namespace
} // namespace isle
