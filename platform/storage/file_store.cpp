#include "platform/storage/file_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/storage/make_folders.h"
#include "platform/support/log.h"

namespace isle {
namespace {
// How long the writer thread lets a burst of writes gather. A kill inside it loses only
// the newest bytes; the file on disk stays whole.
[[maybe_unused]] constexpr auto kSettle = std::chrono::milliseconds(50); // no writer thread in the browser

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

void LogRefused(std::string_view identifier) {
    Log("Save store: refused identifier " + Quoted(identifier) +
        ": only a plain file name is allowed (no '/', not '.' or '..', not empty)");
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a power loss; where the folder cannot be synced (the
// browser's file system) the write has still happened, so this never fails a write.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// ".<identifier>.tmp": what a write in progress leaves behind when the run is killed.
bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    return name.size() > 1 + suffix.size() && name.front() == '.' &&
           name.substr(name.size() - suffix.size()) == suffix;
}

// Reads at most `limit` + 1 bytes, so an endless file (a device, a FIFO fed forever)
// cannot take the memory.
bool ReadCapped(int fd, size_t limit, std::string& out) {
    char buffer[16384];
    while (out.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}
} // namespace

// The one thread that writes when write-behind is on. The queue holds the newest bytes per
// identifier, so a burst of saves of one record costs one write.
struct FileStore::Writer {
    std::thread thread;
    std::condition_variable wake;
    std::condition_variable idle;
    Batch queue;
    // What is being written now: the whole queue as it was, one group.
    Batch inFlight;
    bool busy = false;
    bool stop = false;
    // Flush is waiting: write now, without the settling pause.
    bool hurry = false;
};

FileStore::FileStore() = default;

FileStore::~FileStore() {
    SetWriteBehind(false);
}

void FileStore::SetFolder(std::string folder) {
    Flush();
    folder_ = std::move(folder);
    std::lock_guard lock(mutex_);
    known_.clear();
    unsaved_.clear();
    held_.clear();
    movedAside_.clear();
    saidHeldBack_ = false;
    grouped_.clear();
    if (folder_.empty()) return;
    FinishInterruptedGroup();
    RemoveStaleTemporaries();
}

// A journal means every file it names was synced under its temporary name before the run
// stopped: the renames it did not get to are done now. Without a journal the temporary
// files of a group are removed below and the old files stay, all of them.
void FileStore::FinishInterruptedGroup() {
    const std::string journal = folder_ + "/" + std::string(kGroupJournal);
    const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info {};
    std::string names;
    const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadCapped(fd, kMaxFileSize, names);
    ::close(fd);
    int finished = 0;
    for (size_t at = 0; read && at < names.size();) {
        size_t end = names.find('\n', at);
        if (end == std::string::npos) end = names.size();
        const std::string id = names.substr(at, end - at);
        at = end + 1;
        struct stat temp {};
        const std::string tempPath = folder_ + "/." + id + ".tmp";
        if (!IsPlainName(id) || ::lstat(tempPath.c_str(), &temp) != 0 || !S_ISREG(temp.st_mode)) continue;
        if (::rename(tempPath.c_str(), (folder_ + "/" + id).c_str()) == 0) ++finished;
    }
    SyncFolder(folder_);
    ::unlink(journal.c_str());
    SyncFolder(folder_);
    Log("Save store: finished a save of " + std::to_string(finished) +
        " records that a stopped run left half done");
}

void FileStore::RemoveStaleTemporaries() {
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name) || entry->d_name == std::string(kGroupJournal) + ".new")
            stale.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : stale) {
        // unlink takes the name itself away, a planted link included, never what it points to.
        if (::unlink((folder_ + "/" + name).c_str()) == 0)
            Log("Save store: removed " + Quoted(name) + ", left by a write that never finished");
    }
}

void FileStore::SetFaultHook(std::function<bool(WriteStep)> hook) {
    if (!hook) {
        fault_ = nullptr;
        return;
    }
    fault_ = [hook = std::move(hook)](WriteStep step) { return hook(step) ? 0 : -1; };
}

bool FileStore::IsPlainName(std::string_view identifier) {
    if (identifier.empty() || identifier == "." || identifier == "..") return false;
    return identifier.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool FileStore::IsHeld(std::string_view identifier) const {
    std::lock_guard lock(mutex_);
    return held_.count(identifier) > 0;
}

bool FileStore::HasUnsaved() const {
    std::lock_guard lock(mutex_);
    return !unsaved_.empty() || !grouped_.empty() || (writer_ && (writer_->busy || !writer_->queue.empty()));
}

FileStore::QueueState FileStore::Queue() const {
    std::lock_guard lock(mutex_);
    QueueState state;
    state.failed = unsaved_.size();
    if (writer_) {
        state.waiting = writer_->queue.size();
        state.writing = writer_->busy ? writer_->inFlight.size() : 0;
    }
    return state;
}

void FileStore::BeginGroup() {
    std::lock_guard lock(mutex_);
    ++groupDepth_;
}

void FileStore::EndGroup() {
    Batch batch;
    {
        std::lock_guard lock(mutex_);
        if (groupDepth_ == 0 || --groupDepth_ > 0) return;
        if (writer_) {
            writer_->wake.notify_one(); // it waits for the group to end
            return;
        }
        batch.swap(grouped_);
    }
    if (batch.empty()) return;
    WriteGroupNow(batch);
    std::lock_guard lock(mutex_);
    Recycle(batch);
}

FileStore::TextBuffer::TextBuffer(FileStore& files) : files_(files) {
    const size_t level = files_.textBuffersInUse_++;
    text_ = level < files_.textBuffers_.size() ? &files_.textBuffers_[level] : &own_;
    text_->clear();
}

FileStore::TextBuffer::~TextBuffer() {
    --files_.textBuffersInUse_;
}

bool FileStore::Write(std::string_view identifier, std::string_view bytes) {
    if (!IsPlainName(identifier)) {
        LogRefused(identifier);
        return false;
    }
    if (folder_.empty()) {
        // Found by its view and assigned in place: a record saved again takes no memory.
        auto it = memory_.find(identifier);
        if (it == memory_.end()) it = memory_.emplace(std::string(identifier), std::string()).first;
        it->second.assign(bytes);
        if (afterWrite_) afterWrite_(it->first);
        return true;
    }
    if (companions_ && !inCompanions_) {
        bool alone = false;
        {
            std::lock_guard lock(mutex_);
            alone = groupDepth_ == 0;
        }
        if (alone) {
            Group group(*this);
            const bool accepted = Write(identifier, bytes);
            inCompanions_ = true;
            companions_();
            inCompanions_ = false;
            return accepted;
        }
    }
    bool missing = false;
    {
        std::lock_guard lock(mutex_);
        if (held_.count(identifier)) return false; // logged when it was found unreadable
        if (HeldBack(identifier)) return false;
        auto known = known_.find(identifier);
        if (known != known_.end() && known->second == bytes && !unsaved_.count(identifier)) {
            missing = WentMissing(identifier);
            if (!missing) return true;
        }
        if (known != known_.end())
            known->second.assign(bytes);
        else
            known_.emplace(std::string(identifier), std::string(bytes));
        if (writer_ || groupDepth_ > 0) {
            if (auto failed = unsaved_.find(identifier); failed != unsaved_.end()) unsaved_.erase(failed);
            PutInto(writer_ ? writer_->queue : grouped_, identifier, bytes);
            if (writer_) writer_->wake.notify_one();
            return true;
        }
    }
    const bool written = WriteNow(std::string(identifier), std::string(bytes));
    // Outside a group the files WentMissing put back wait among the unsaved: now, not later.
    if (missing) RetryUnsaved();
    return written;
}

bool FileStore::HeldBack(std::string_view identifier) {
    if (held_.empty() || standAlone_.count(identifier)) return false;
    const auto reason = std::find_if(held_.begin(), held_.end(),
                                     [this](const std::string& id) { return !standAlone_.count(id); });
    if (reason == held_.end()) return false;
    if (!saidHeldBack_) {
        saidHeldBack_ = true;
        Log("Save store: no record is saved in this run while " + Quoted(*reason) +
            " cannot be read: the others were made with it in view");
    }
    return true;
}

bool FileStore::WentMissing(std::string_view identifier) {
    // Still on its way to the disk: not there yet, and rightly so.
    if (grouped_.count(identifier) ||
        (writer_ && (writer_->queue.count(identifier) || writer_->inFlight.count(identifier))))
        return false;
    checkPath_.assign(folder_).append("/").append(identifier);
    struct stat info {};
    if (::stat(checkPath_.c_str(), &info) == 0 || errno != ENOENT) return false;
    Log("Save store: " + Quoted(checkPath_) +
        " is gone (the file or its folder was removed); every file is written again");
    // Every file this store wrote or read goes down again with this write, not only those
    // whose owners happen to save next (the preferences may not change for the whole run).
    Batch& into = writer_ ? writer_->queue : groupDepth_ > 0 ? grouped_ : unsaved_;
    for (const auto& [id, bytes] : known_)
        if (id != identifier && !into.count(id)) into.emplace(id, bytes);
    return true;
}

// The mutex is held. A node that went out with an earlier batch carries this write, so
// its strings keep their memory from one autosave to the next.
void FileStore::PutInto(Batch& batch, std::string_view identifier, std::string_view bytes) {
    if (auto queued = batch.find(identifier); queued != batch.end()) {
        queued->second.assign(bytes);
        return;
    }
    Batch::node_type node;
    if (auto same = spare_.find(identifier); same != spare_.end())
        node = spare_.extract(same);
    else if (!spare_.empty())
        node = spare_.extract(spare_.begin());
    if (node.empty()) {
        batch.emplace(std::string(identifier), std::string(bytes));
        return;
    }
    node.key().assign(identifier);
    node.mapped().assign(bytes);
    batch.insert(std::move(node));
}

// The mutex is held. Empties a batch that was written, keeping its nodes for the next.
void FileStore::Recycle(Batch& batch) {
    constexpr size_t kKeptNodes = 64;
    while (!batch.empty()) {
        Batch::node_type node = batch.extract(batch.begin());
        if (spare_.size() < kKeptNodes) spare_.insert(std::move(node));
    }
}

// Writes on the caller's thread (or the writer's) and books the outcome.
bool FileStore::WriteNow(const std::string& identifier, const std::string& bytes) {
    const bool written = WriteToDisk(identifier, bytes);
    {
        std::lock_guard lock(mutex_);
        if (written)
            unsaved_.erase(identifier);
        else
            unsaved_[identifier] = bytes;
    }
    if (written && afterWrite_) afterWrite_(identifier);
    return written;
}

bool FileStore::WriteGroupNow(const Batch& batch) {
    const bool written = WriteGroupToDisk(batch);
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, bytes] : batch)
            if (written)
                unsaved_.erase(id);
            else
                unsaved_[id] = bytes;
    }
    if (written && afterWrite_)
        for (const auto& [id, bytes] : batch)
            afterWrite_(id);
    return written;
}

void FileStore::RetryUnsaved() {
    Batch retry;
    {
        std::lock_guard lock(mutex_);
        retry.swap(unsaved_);
        if (writer_ || groupDepth_ > 0) {
            Batch& into = writer_ ? writer_->queue : grouped_;
            for (auto& [id, bytes] : retry)
                if (!into.count(id)) into[id] = std::move(bytes);
            if (writer_) writer_->wake.notify_one();
            return;
        }
    }
    // What failed together is tried again together.
    if (!retry.empty()) WriteGroupNow(retry);
}

namespace {
// The error a step fails with: what the fault hook injects, else 0.
int Injected(const std::function<int(WriteStep)>& fault, WriteStep step) {
    return fault ? fault(step) : 0;
}

bool LogFailure(const std::string& path, const char* what, int error) {
    Log("Save store: cannot write " + Quoted(path) + " (" + what + ": " +
        (error > 0 ? std::strerror(error) : "failure injected") +
        "); the old file is kept and the write is tried again later");
    return false;
}
} // namespace

// The file's and its temporary's paths, built in kept strings.
void FileStore::PathsOf(std::string_view identifier) {
    diskPath_.assign(folder_).append("/").append(identifier);
    // Hidden, next to the file, so the rename never crosses file systems.
    diskTemp_.assign(folder_).append("/.").append(identifier).append(".tmp");
}

bool FileStore::CreateFolder(std::string_view identifier) {
    // Made again should it have gone meanwhile; there already, nothing is asked of the heap.
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (int e = MakeFolders(folder_))
            return LogFailure(folder_ + "/" + std::string(identifier), "creating the folder", e);
    }
    if (int e = Injected(fault_, WriteStep::CreateFolder))
        return LogFailure(folder_ + "/" + std::string(identifier), "creating the folder", e);
    return true;
}

bool FileStore::WriteTemporary(std::string_view identifier, std::string_view bytes) {
    PathsOf(identifier);
    const std::string& path = diskPath_;
    const std::string& temp = diskTemp_;
    // Created afresh: never through a link planted at the temporary name, never into a
    // file someone else holds open. One left over by a killed run is taken away first.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0) return LogFailure(path, "opening the temporary file", errno);
    auto abandon = [&](const char* what, int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return LogFailure(path, what, error);
    };
    if (int e = Injected(fault_, WriteStep::Open)) return abandon("opening the temporary file", e);
    if (!WriteAll(fd, bytes)) return abandon("writing", errno);
    if (int e = Injected(fault_, WriteStep::Write)) return abandon("writing", e);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) return abandon("syncing", errno);
    if (int e = Injected(fault_, WriteStep::Sync)) return abandon("syncing", e);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return LogFailure(path, "closing", error);
    }
    return true;
}

bool FileStore::Replace(std::string_view identifier) {
    PathsOf(identifier);
    int error = Injected(fault_, WriteStep::Rename);
    if (!error && ::rename(diskTemp_.c_str(), diskPath_.c_str()) != 0) error = errno;
    if (!error) return true;
    ::unlink(diskTemp_.c_str());
    return LogFailure(diskPath_, "replacing the old file", error);
}

bool FileStore::WriteToDisk(const std::string& identifier, std::string_view bytes) {
    if (!CreateFolder(identifier) || !WriteTemporary(identifier, bytes) || !Replace(identifier)) return false;
    SyncFolder(folder_);
    return true;
}

bool FileStore::WriteGroupToDisk(const Batch& batch) {
    if (batch.size() == 1) return WriteToDisk(batch.begin()->first, batch.begin()->second);
    if (batch.empty() || !CreateFolder(batch.begin()->first)) return batch.empty();
    // The files before `failed` have their temporary written.
    auto dropReady = [&](Batch::const_iterator failed) {
        for (auto it = batch.begin(); it != failed; ++it) {
            PathsOf(it->first);
            ::unlink(diskTemp_.c_str());
        }
        return false;
    };
    std::string& names = journalNames_;
    names.clear();
    for (auto it = batch.begin(); it != batch.end(); ++it) {
        if (!WriteTemporary(it->first, it->second)) return dropReady(it);
        names.append(it->first).append("\n");
    }
    // The journal goes down whole (synced, then renamed): from then on the group counts as
    // written, and a stop before the last rename is finished at the next start.
    const std::string& journal = journalPath_.assign(folder_).append("/").append(kGroupJournal);
    const std::string& journalTemp = journalTemp_.assign(journal).append(".new");
    // Created afresh like the temporary files: a link or a file planted at the name is
    // taken away (the name only, never what it points to), not written through or failed on.
    constexpr int kJournalFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(journalTemp.c_str(), kJournalFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(journalTemp.c_str()) == 0)
        fd = ::open(journalTemp.c_str(), kJournalFlags, 0644);
    const bool journaled = fd >= 0 && WriteAll(fd, names) && ::fsync(fd) == 0 && ::close(fd) == 0 &&
                           ::rename(journalTemp.c_str(), journal.c_str()) == 0;
    if (!journaled) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(journalTemp.c_str());
        dropReady(batch.end());
        return LogFailure(journal, "writing the journal of a save of several records", error);
    }
    SyncFolder(folder_);
    bool replaced = true;
    for (const auto& [id, bytes] : batch)
        replaced = Replace(id) && replaced;
    SyncFolder(folder_);
    ::unlink(journal.c_str());
    SyncFolder(folder_);
    return replaced;
}

FileStore::ReadResult FileStore::Read(std::string_view identifier) {
    using Status = ReadResult::Status;
    if (!IsPlainName(identifier)) {
        LogRefused(identifier);
        return {Status::Refused, {}};
    }
    if (folder_.empty()) {
        auto it = memory_.find(identifier);
        if (it == memory_.end()) return {Status::Missing, {}};
        return {Status::Found, it->second};
    }
    const std::string id(identifier);
    {
        std::lock_guard lock(mutex_);
        if (writer_) {
            // A write still on its way to the disk is what the file holds for the game.
            if (auto queued = writer_->queue.find(id); queued != writer_->queue.end())
                return {Status::Found, queued->second};
            if (auto flying = writer_->inFlight.find(id); flying != writer_->inFlight.end())
                return {Status::Found, flying->second};
        }
        if (auto grouped = grouped_.find(id); grouped != grouped_.end())
            return {Status::Found, grouped->second};
    }
    const std::string path = folder_ + "/" + id;
    auto unreadable = [&](const std::string& why) {
        std::lock_guard lock(mutex_);
        if (held_.insert(id).second)
            Log("Save store: cannot read " + Quoted(path) + ": " + why +
                "; it is kept as it is and this run plays on without saving it");
        return ReadResult{Status::Failed, {}};
    };
    // O_NONBLOCK: a FIFO planted at the name must not hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR: a file stands where the folder should be, so no record is there yet.
        if (errno == ENOENT || errno == ENOTDIR) return {Status::Missing, {}};
        return unreadable(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxFileSize) {
        ::close(fd);
        Log("Save store: " + Quoted(path) + " holds " + std::to_string(info.st_size) +
            " bytes, more than any record; it is treated as damaged");
        return {Status::TooLarge, {}};
    }
    std::string bytes;
    const bool read = ReadCapped(fd, kMaxFileSize, bytes);
    ::close(fd);
    if (!read) return unreadable(std::strerror(errno));
    if (bytes.size() > kMaxFileSize) {
        Log("Save store: " + Quoted(path) + " grew past the size of any record; it is treated as damaged");
        return {Status::TooLarge, {}};
    }
    std::lock_guard lock(mutex_);
    known_[id] = bytes;
    return {Status::Found, std::move(bytes)};
}

void FileStore::MoveAside(std::string_view identifier) {
    if (!IsPlainName(identifier)) return;
    const std::string id(identifier);
    const std::string kept = id + std::string(kDamagedSuffix);
    if (folder_.empty()) {
        if (auto it = memory_.find(id); it != memory_.end()) {
            memory_[kept] = std::move(it->second);
            memory_.erase(id);
            movedAside_.push_back(id);
        }
        return;
    }
    Flush();
    const std::string path = folder_ + "/" + id;
    if (::rename(path.c_str(), (folder_ + "/" + kept).c_str()) != 0) {
        if (errno != ENOENT)
            Log("Save store: cannot keep the damaged " + Quoted(path) + " aside (" + std::strerror(errno) +
                "); it is kept as it is and this run plays on without saving it");
        if (errno != ENOENT) {
            std::lock_guard lock(mutex_);
            held_.insert(id);
        }
        return;
    }
    SyncFolder(folder_);
    Log("Save store: kept the damaged " + Quoted(path) + " as " + Quoted(kept) + "; a fresh one is written");
    std::lock_guard lock(mutex_);
    known_.erase(id);
    movedAside_.push_back(id);
}

void FileStore::SetWriteBehind(bool on) {
#ifdef __EMSCRIPTEN__
    (void)on; // no threads in the browser build; its writes only reach memory anyway
#else
    if (on == static_cast<bool>(writer_)) return;
    if (!on) {
        Flush();
        {
            std::lock_guard lock(mutex_);
            writer_->stop = true;
            writer_->wake.notify_one();
        }
        writer_->thread.join();
        std::lock_guard lock(mutex_);
        writer_.reset();
        return;
    }
    std::lock_guard lock(mutex_);
    writer_ = std::make_unique<Writer>();
    writer_->thread = std::thread([this, w = writer_.get()] {
        std::unique_lock lock(mutex_);
        for (;;) {
            w->wake.wait(lock, [w] { return w->stop || !w->queue.empty(); });
            if (w->queue.empty()) return; // stopping, and nothing left to write
            // Writes that come in one burst (a launch's seeding, a frame's saves) settle
            // into one write per file.
            w->wake.wait_for(lock, kSettle, [w] { return w->stop || w->hurry; });
            // Never half a group: the queue is taken whole, between two groups, so what
            // lands together is the state of one moment.
            w->wake.wait(lock, [this, w] { return groupDepth_ == 0 || w->stop || w->hurry; });
            w->inFlight.swap(w->queue);
            w->busy = true;
            lock.unlock();
            WriteGroupNow(w->inFlight);
            lock.lock();
            Recycle(w->inFlight);
            w->busy = false;
            if (w->queue.empty()) {
                w->hurry = false;
                w->idle.notify_all();
            }
        }
    });
#endif
}

void FileStore::Flush() {
    std::unique_lock lock(mutex_);
    if (!writer_) return;
    Writer* w = writer_.get();
    if (w->queue.empty() && !w->busy) return;
    w->hurry = true;
    w->wake.notify_one();
    w->idle.wait(lock, [w] { return !w->busy && w->queue.empty(); });
}
} // namespace isle
