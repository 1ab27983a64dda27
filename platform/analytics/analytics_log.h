#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace isle {
// Where analytics events end up: one JSON object per line, appended to analytics.jsonl in
// the data folder (in the browser, the saved folder that goes to IndexedDB). Nothing goes
// over the network. Without a folder (tests, tools) the lines are only kept in memory.
//
// Lines are appended, not synced: a crash may cut the last line short, so readers skip a
// line that does not parse, and the next run starts on a fresh line. A line that could not
// be written (a full disk) waits and is tried again with the next event, whole.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Lines waiting for the disk beyond this are dropped (said once): a disk full for the
    // whole run must not take the memory.
    static constexpr size_t kMaxWaiting = size_t{256} << 10;

    // An empty folder keeps the lines in memory only.
    explicit AnalyticsLog(std::string folder = {});
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // One event; `line` is a JSON object without the line break.
    void Append(std::string_view line);
    // Every line appended during this run, in order.
    const std::vector<std::string>& Lines() const { return lines_; }
    // The file's path, empty when the lines stay in memory.
    const std::string& Path() const { return path_; }

private:
    bool Open();
    bool WriteWaiting();
    bool Fail(const char* what, int error);

    std::string path_;
    int fd_ = -1;
    std::string waiting_; // whole lines, each with its line break
    bool failing_ = false;
    bool saidDropped_ = false;
    std::vector<std::string> lines_;
};
} // namespace isle
