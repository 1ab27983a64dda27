#include "platform/storage/file_store.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/support/log.h"

namespace isle {
namespace {
// How long the writer thread lets a burst of writes gather. A kill inside it loses only
// the newest bytes; the file on disk stays whole.
constexpr auto kSettle = std::chrono::milliseconds(50);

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
    std::map<std::string, std::string, std::less<>> queue;
    std::string inFlightId;
    std::string inFlightBytes;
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
    if (!folder_.empty()) RemoveStaleTemporaries();
}

void FileStore::RemoveStaleTemporaries() {
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name)) stale.emplace_back(entry->d_name);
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
    return !unsaved_.empty() || (writer_ && (writer_->busy || !writer_->queue.empty()));
}

bool FileStore::Write(std::string_view identifier, std::string_view bytes) {
    if (!IsPlainName(identifier)) {
        LogRefused(identifier);
        return false;
    }
    const std::string id(identifier);
    if (folder_.empty()) {
        memory_[id] = std::string(bytes);
        if (afterWrite_) afterWrite_(id);
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        if (held_.count(id)) return false; // logged when it was found unreadable
        auto known = known_.find(id);
        if (known != known_.end() && known->second == bytes && !unsaved_.count(id)) return true;
        known_[id] = std::string(bytes);
        if (writer_) {
            unsaved_.erase(id);
            writer_->queue[id] = std::string(bytes);
            writer_->wake.notify_one();
            return true;
        }
    }
    return WriteNow(id, std::string(bytes));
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

void FileStore::RetryUnsaved() {
    std::map<std::string, std::string, std::less<>> retry;
    {
        std::lock_guard lock(mutex_);
        retry.swap(unsaved_);
        if (writer_) {
            for (auto& [id, bytes] : retry)
                if (!writer_->queue.count(id)) writer_->queue[id] = std::move(bytes);
            writer_->wake.notify_one();
            return;
        }
    }
    for (const auto& [id, bytes] : retry)
        WriteNow(id, bytes);
}

bool FileStore::WriteToDisk(const std::string& identifier, std::string_view bytes) {
    const std::string path = folder_ + "/" + identifier;
    // Hidden, next to the file, so the rename never crosses file systems.
    const std::string temp = folder_ + "/." + identifier + ".tmp";
    auto failed = [&](const char* what, int error) {
        Log("Save store: cannot write " + Quoted(path) + " (" + what + ": " +
            (error > 0 ? std::strerror(error) : "failure injected") +
            "); the old file is kept and the write is tried again later");
        return false;
    };
    // 0 lets the step go on; otherwise the error it fails with.
    auto injected = [&](WriteStep s) { return fault_ ? fault_(s) : 0; };

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return failed("creating the folder", ec.value());
    if (int e = injected(WriteStep::CreateFolder)) return failed("creating the folder", e);

    // Created afresh: never through a link planted at the temporary name, never into a
    // file someone else holds open. One left over by a killed run is taken away first.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0) return failed("opening the temporary file", errno);
    auto abandon = [&](const char* what, int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return failed(what, error);
    };
    if (int e = injected(WriteStep::Open)) return abandon("opening the temporary file", e);
    if (!WriteAll(fd, bytes)) return abandon("writing", errno);
    if (int e = injected(WriteStep::Write)) return abandon("writing", e);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) return abandon("syncing", errno);
    if (int e = injected(WriteStep::Sync)) return abandon("syncing", e);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failed("closing", error);
    }
    auto dropTemp = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return failed(what, error);
    };
    if (int e = injected(WriteStep::Rename)) return dropTemp("replacing the old file", e);
    if (::rename(temp.c_str(), path.c_str()) != 0) return dropTemp("replacing the old file", errno);
    SyncFolder(folder_);
    return true;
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
            if (writer_->busy && writer_->inFlightId == id) return {Status::Found, writer_->inFlightBytes};
        }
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
            while (!w->queue.empty()) {
                auto next = w->queue.begin();
                w->inFlightId = next->first;
                w->inFlightBytes = std::move(next->second);
                w->queue.erase(next);
                w->busy = true;
                lock.unlock();
                WriteNow(w->inFlightId, w->inFlightBytes);
                lock.lock();
                w->busy = false;
            }
            w->hurry = false;
            w->idle.notify_all();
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
