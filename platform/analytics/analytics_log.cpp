#include "platform/analytics/analytics_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/support/log.h"
#include "platform/web/persist.h"

namespace isle {
AnalyticsLog::AnalyticsLog(std::string folder) {
    if (!folder.empty()) path_ = (std::filesystem::path(std::move(folder)) / kFileName).string();
}

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

void AnalyticsLog::Append(std::string_view line) {
    lines_.emplace_back(line);
    if (path_.empty() || failed_) return;
    if (!file_) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
        file_ = std::fopen(path_.c_str(), "ab");
        if (!file_) {
            // Analytics never stops the game: the events stay in memory for this run.
            failed_ = true;
            Log("analytics: cannot open " + path_ + ": " + std::strerror(errno));
            return;
        }
    }
    std::string text(line);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        failed_ = true;
        Log("analytics: cannot write " + path_ + ": " + std::strerror(errno));
        return;
    }
    web::PersistSaves();
}
} // namespace isle
