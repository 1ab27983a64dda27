#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace isle {
// Where analytics events end up: one JSON object per line, appended to analytics.jsonl in
// the data folder (in the browser, the saved folder that goes to IndexedDB). Nothing goes
// over the network. Without a folder (tests, tools) the lines are only kept in memory.
//
// Lines are appended and flushed, not synced: a crash may cut the last line short, so
// readers skip a line that does not parse.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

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
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::vector<std::string> lines_;
};
} // namespace isle
