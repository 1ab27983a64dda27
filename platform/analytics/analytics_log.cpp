#include "platform/analytics/analytics_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/storage/make_folders.h"
#include "platform/support/log.h"
#include "platform/web/persist.h"

namespace isle {
AnalyticsLog::AnalyticsLog(std::string folder) {
    if (folder.empty()) return;
    path_ = std::move(folder);
    if (path_.back() != '/') path_ += '/';
    path_ += kFileName;
}

AnalyticsLog::~AnalyticsLog() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsLog::Append(std::string_view line) {
    lines_.emplace_back(line);
    if (path_.empty()) return;
    if (waiting_.size() + line.size() + 1 <= kMaxWaiting) {
        waiting_.append(line).append("\n");
    } else if (!saidDropped_) {
        saidDropped_ = true;
        Log("analytics: " + path_ + " cannot be written for a long while; later events stay in memory only");
    }
    // Analytics never stops the game: what cannot be written now is tried with the next event.
    if (!WriteWaiting()) return;
    if (failing_) Log("analytics: writing " + path_ + " again");
    failing_ = false;
    web::PersistSaves();
}

bool AnalyticsLog::Open() {
    MakeFolders(path_.substr(0, path_.rfind('/'))); // open says why, should it fail
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Fail("open", errno);
    // A run that stopped mid-line (killed, or the disk filled up) left a torn line: ours
    // starts on a fresh one instead of being glued to it.
    struct stat info {};
    char last = '\n';
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        ::pread(fd_, &last, 1, info.st_size - 1) == 1 && last != '\n')
        waiting_.insert(0, "\n");
    return true;
}

bool AnalyticsLog::WriteWaiting() {
    if (fd_ < 0 && !Open()) return false;
    size_t written = 0;
    while (written < waiting_.size()) {
        const ssize_t n = ::write(fd_, waiting_.data() + written, waiting_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Whole lines that went out are done; a line cut short is written again whole,
            // after a line break, once the file is opened again.
            const size_t done = waiting_.rfind('\n', written == 0 ? 0 : written - 1);
            if (written > 0 && done != std::string::npos) waiting_.erase(0, done + 1);
            ::close(fd_);
            fd_ = -1;
            return Fail("write", error);
        }
        written += static_cast<size_t>(n);
    }
    waiting_.clear();
    return true;
}

bool AnalyticsLog::Fail(const char* what, int error) {
    if (!failing_)
        Log(std::string("analytics: cannot ") + what + " " + path_ + ": " + std::strerror(error) +
            "; tried again with the next event");
    failing_ = true;
    return false;
}
} // namespace isle
