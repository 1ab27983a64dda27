#pragma once
#include <string>

#include "platform/support/log.h"
#include "tests/support/temp_folder.h"

namespace isle::testing {
// Collects the engine log lines written while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture() : path_(folder_ / "log") {
        SetLogFile(path_.c_str());
        SetLogToStderr(false);
    }
    ~LogCapture() {
        SetLogFile(nullptr);
        SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return ReadBytes(path_); }
    bool Has(const std::string& fragment) const { return Text().find(fragment) != std::string::npos; }

private:
    TempFolder folder_;
    std::string path_;
};
} // namespace isle::testing
