#pragma once
#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace isle {
// The points where writing a file can go wrong; a fault hook can fail a write at any of
// them to stand in for a full disk, a read-only folder or a crash.
enum class WriteStep { CreateFolder, Open, Write, Sync, Rename };

// One file per identifier, all in one folder. A write goes to a temporary file in the same
// folder (created afresh, never through a link), is synced, and only then renamed over the
// old file: a crash or a full disk leaves the old file whole, never a torn or empty one.
//
// Identifiers must be plain file names (no '/', not "." or "..", not empty); anything else
// is refused with a log line, so no outside input can choose where a file goes.
//
// What the store promises a player's progress:
// - A file that is there but cannot be read (no permission, an I/O error, a folder in its
//   place) is held: it is never written over in this run, and the game plays on in memory.
//   The records are one moment of one game, each made with the others in view (an island
//   saved with the default player's wave would lose the rafts of every won wave), so while
//   one is held no other is written either; only files that stand alone still are.
// - A file or the folder that went away meanwhile is noticed by the next write of bytes
//   it thought were there: every file the store knows is then written again.
// - A write that failed is kept and tried again by RetryUnsaved (the next autosave).
// - A write of the bytes already on disk is skipped.
// - With write-behind on, writes are handed to one writer thread, so the sync never stalls
//   a frame; reads see the latest write at once, and Flush waits for the disk.
// - Writes made inside a group reach the disk together: every file of the group is synced
//   under its temporary name, a journal naming them is put down, and only then are they
//   renamed. A run killed among the renames is finished by the next SetFolder, so the
//   folder always holds every file of a group or none of them.
// - With companions set (the game's savers), a write made outside a group opens one and
//   brings the companions' records along: all records on disk come from one moment.
//
// With no folder set (tests, tools) the files live in memory for the life of the store.
class FileStore {
public:
    // Records and preferences are a few kilobytes; anything past this is no file of ours.
    static constexpr size_t kMaxFileSize = size_t{1} << 20;

    struct ReadResult {
        // TooLarge: over kMaxFileSize; the bytes are not read.
        enum class Status { Found, Missing, Failed, Refused, TooLarge };
        Status status = Status::Missing;
        std::string bytes;
    };

    FileStore();
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Also removes temporary files that a killed run left in the folder.
    void SetFolder(std::string folder);
    const std::string& Folder() const { return folder_; }

    // Replaces the whole file. false when refused, held or failed; all are logged, the old
    // file stays as it was, and a failed write waits for RetryUnsaved. With write-behind
    // on, true means the write was accepted; its failure is logged and kept the same way.
    bool Write(std::string_view identifier, std::string_view bytes);
    // A missing file is not an error and is not logged; a refused, unreadable or oversized
    // one is. An unreadable one is held from then on.
    ReadResult Read(std::string_view identifier);

    // Keeps a damaged file as "<identifier>.damaged" (replacing an older such copy), so the
    // next write starts afresh without destroying what the player had. Logged.
    void MoveAside(std::string_view identifier);
    // Tries every failed write again, newest bytes per identifier.
    void RetryUnsaved();
    bool HasUnsaved() const;
    // The save queue: files waiting for the writer, being written now, and failed writes
    // waiting to be tried again.
    struct QueueState {
        size_t waiting = 0, writing = 0, failed = 0;
    };
    QueueState Queue() const;
    // The file could not be read and is kept as it is for the rest of the run.
    bool IsHeld(std::string_view identifier) const;
    const std::set<std::string, std::less<>>& Held() const { return held_; }
    // Nothing is made from this file's contents, so a held one holds back no other, and it
    // is written while another is held (the preferences).
    void SetStandsAlone(std::string identifier) { standAlone_.insert(std::move(identifier)); }
    // Identifiers whose damaged file was kept aside in this run, in that order.
    const std::vector<std::string>& MovedAside() const { return movedAside_; }

    // Writes between BeginGroup and the matching EndGroup land together (groups nest).
    void BeginGroup();
    void EndGroup();
    struct Group {
        explicit Group(FileStore& files) : files(files) { files.BeginGroup(); }
        ~Group() { files.EndGroup(); }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        FileStore& files;
    };
    // Runs inside the group that a lone write opens, to write what must go with it.
    void SetCompanions(std::function<void()> companions) { companions_ = std::move(companions); }

    // Hands writes to a writer thread (natively; the browser has none and writes at once).
    void SetWriteBehind(bool on);
    // Waits until every accepted write reached the disk or failed.
    void Flush();

    // A kept buffer to build a file's bytes in before Write, so saving a record asks the
    // heap for nothing once the buffer has grown. Saves nest (a lone write's companions
    // save while it is being written): each level has its own buffer. Main thread only.
    class TextBuffer {
    public:
        explicit TextBuffer(FileStore& files);
        ~TextBuffer();
        TextBuffer(const TextBuffer&) = delete;
        TextBuffer& operator=(const TextBuffer&) = delete;
        std::string& operator*() { return *text_; }
        std::string* operator->() { return text_; }

    private:
        FileStore& files_;
        std::string own_; // deeper than the kept buffers go
        std::string* text_;
    };

    static bool IsPlainName(std::string_view identifier);
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // The journal of a group whose files are all synced and not all renamed yet.
    static constexpr std::string_view kGroupJournal = ".together";

    // Runs after every successful write, with the identifier (on the writer thread when
    // write-behind is on). The browser keeps the folder in IndexedDB and schedules its
    // sync from here; natively nothing needs it.
    void SetAfterWrite(std::function<void(const std::string& identifier)> hook) {
        afterWrite_ = std::move(hook);
    }
    // Returning false from the hook makes the write fail at that step (tests only).
    void SetFaultHook(std::function<bool(WriteStep)> hook);
    // The same with the error the step fails with (ENOSPC, EROFS, EACCES ...); 0 lets the
    // step go on (tests only).
    void SetFaultErrors(std::function<int(WriteStep)> hook) { fault_ = std::move(hook); }

private:
    struct Writer;
    using Batch = std::map<std::string, std::string, std::less<>>;

    void PutInto(Batch& batch, std::string_view identifier, std::string_view bytes);
    void Recycle(Batch& batch);
    bool WriteNow(const std::string& identifier, const std::string& bytes);
    bool WriteGroupNow(const Batch& batch);
    bool WriteToDisk(const std::string& identifier, std::string_view bytes);
    bool WriteGroupToDisk(const Batch& batch);
    bool CreateFolder(std::string_view identifier);
    // The mutex is held. A write that would be skipped as already there finds the file
    // missing: every file the store knows goes down again with it.
    bool WentMissing(std::string_view identifier);
    // The mutex is held. Another file is held and this one is made with it in view.
    bool HeldBack(std::string_view identifier);
    void PathsOf(std::string_view identifier);
    // The bytes, synced, under the identifier's temporary name; false (logged) when not.
    bool WriteTemporary(std::string_view identifier, std::string_view bytes);
    bool Replace(std::string_view identifier);
    void FinishInterruptedGroup();
    void RemoveStaleTemporaries();

    std::string folder_;
    std::map<std::string, std::string, std::less<>> memory_;
    std::function<void(const std::string&)> afterWrite_;
    std::function<int(WriteStep)> fault_;
    std::function<void()> companions_;
    bool inCompanions_ = false;
    std::array<std::string, 4> textBuffers_;
    size_t textBuffersInUse_ = 0;
    // Paths built by whoever writes to the disk: one at a time (the writer thread while
    // write-behind is on, else the caller).
    std::string diskPath_, diskTemp_, journalNames_, journalPath_, journalTemp_;

    // Guarded by mutex_ (the writer thread shares them).
    mutable std::mutex mutex_;
    // What each file holds now as far as this store knows (written, queued or read).
    std::map<std::string, std::string, std::less<>> known_;
    // Failed writes waiting for RetryUnsaved.
    std::map<std::string, std::string, std::less<>> unsaved_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> standAlone_;
    std::vector<std::string> movedAside_;
    bool saidHeldBack_ = false;
    std::string checkPath_; // main thread: the path of a file looked for before a skip
    // Open groups, and (without a writer) the writes they hold back until the last one ends.
    int groupDepth_ = 0;
    Batch grouped_;
    // Nodes of written batches, kept to carry the next writes.
    Batch spare_;
    std::unique_ptr<Writer> writer_;
};
} // namespace isle
