#include "platform/storage/file_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/support/log.h"

namespace isle {
namespace {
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
} // namespace

bool FileStore::IsPlainName(std::string_view identifier) {
    if (identifier.empty() || identifier == "." || identifier == "..") return false;
    return identifier.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool FileStore::Write(std::string_view identifier, std::string_view bytes) {
    if (!IsPlainName(identifier)) {
        LogRefused(identifier);
        return false;
    }
    const std::string id(identifier);
    if (folder_.empty()) {
        memory_[id] = std::string(bytes);
    } else if (!WriteToDisk(id, bytes)) {
        return false;
    }
    if (afterWrite_) afterWrite_(id);
    return true;
}

bool FileStore::WriteToDisk(const std::string& identifier, std::string_view bytes) {
    const std::string path = folder_ + "/" + identifier;
    // Hidden, next to the file, so the rename never crosses file systems.
    const std::string temp = folder_ + "/." + identifier + ".tmp";
    auto failed = [&](const char* what, int error) {
        Log("Save store: cannot write " + Quoted(path) + " (" + what + ": " +
            (error ? std::strerror(error) : "failure injected") + "); the old file is kept");
        return false;
    };
    auto step = [&](WriteStep s) { return !fault_ || fault_(s); };

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return failed("creating the folder", ec.value());
    if (!step(WriteStep::CreateFolder)) return failed("creating the folder", 0);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("opening the temporary file", errno);
    auto abandon = [&](const char* what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return failed(what, error);
    };
    if (!step(WriteStep::Open)) return abandon("opening the temporary file", 0);
    if (!WriteAll(fd, bytes)) return abandon("writing", errno);
    if (!step(WriteStep::Write)) return abandon("writing", 0);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) return abandon("syncing", errno);
    if (!step(WriteStep::Sync)) return abandon("syncing", 0);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failed("closing", error);
    }
    auto dropTemp = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return failed(what, error);
    };
    if (!step(WriteStep::Rename)) return dropTemp("replacing the old file", 0);
    if (::rename(temp.c_str(), path.c_str()) != 0) return dropTemp("replacing the old file", errno);
    SyncFolder(folder_);
    return true;
}

FileStore::ReadResult FileStore::Read(std::string_view identifier) const {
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
    const std::string path = folder_ + "/" + std::string(identifier);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {Status::Missing, {}};
        Log("Save store: cannot read " + Quoted(path) + ": " + std::strerror(errno));
        return {Status::Failed, {}};
    }
    if (!S_ISREG(info.st_mode)) {
        Log("Save store: cannot read " + Quoted(path) + ": not a regular file");
        return {Status::Failed, {}};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        Log("Save store: cannot read " + Quoted(path) + ": " + std::strerror(errno));
        return {Status::Failed, {}};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log("Save store: cannot read " + Quoted(path));
        return {Status::Failed, {}};
    }
    return {Status::Found, std::move(bytes)};
}
} // namespace isle
