/*
 * Sends each line to stderr and an optional file, as directed by one shared sink that the setters
 * change and Log reads.
 */
#include "platform/support/log.h"

#include <cstdio>
#include <string>

#include "platform/support/decimal.h"

namespace isle {
namespace {
struct LogSink {
    FILE* file = nullptr;
    bool toStderr = true;
    std::function<double()> clock;
    ~LogSink() {
        if (file) std::fclose(file);
    }
};
// Built on first use, so logging works even during static initialization.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
} // namespace

void Log(std::string_view line) {
    LogSink& s = Sink();
    if (s.toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        if (s.clock) {
            std::string stamp = "[";
            AppendFixed(stamp, s.clock(), 2);
            stamp += "] ";
            std::fwrite(stamp.data(), 1, stamp.size(), s.file);
        }
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line, so a crash loses no line already logged.
        std::fflush(s.file);
    }
}

bool SetLogFile(const char* path) {
    LogSink& s = Sink();
    if (s.file) std::fclose(s.file);
    // Appending keeps earlier contents; a failed open leaves null, and Log then skips the file.
    s.file = path ? std::fopen(path, "ab") : nullptr;
    return !path || s.file;
}

void SetLogClock(std::function<double()> clock) {
    Sink().clock = std::move(clock);
}

void SetLogToStderr(bool on) {
    Sink().toStderr = on;
}
} // namespace isle
