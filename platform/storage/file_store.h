#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace isle {
// The points where writing a file can go wrong; a fault hook can fail a write at any of
// them to stand in for a full disk or a crash.
enum class WriteStep { CreateFolder, Open, Write, Sync, Rename };

// One file per identifier, all in one folder. A write goes to a temporary file in the same
// folder, is synced, and only then renamed over the old file: a crash or a full disk leaves
// the old file whole, never a torn or empty one.
//
// Identifiers must be plain file names (no '/', not "." or "..", not empty); anything else
// is refused with a log line, so no outside input can choose where a file goes.
//
// With no folder set (tests, tools) the files live in memory for the life of the store.
class FileStore {
public:
    struct ReadResult {
        enum class Status { Found, Missing, Failed, Refused };
        Status status = Status::Missing;
        std::string bytes;
    };

    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }

    // Replaces the whole file. false when refused or failed; both are logged, nothing else
    // is reported, and the old file stays as it was.
    bool Write(std::string_view identifier, std::string_view bytes);
    // A missing file is not an error and is not logged; a refused or unreadable one is.
    ReadResult Read(std::string_view identifier) const;

    static bool IsPlainName(std::string_view identifier);

    // Runs after every successful write, with the identifier. The browser keeps the folder
    // in IndexedDB and schedules its sync from here; natively nothing needs it.
    void SetAfterWrite(std::function<void(const std::string& identifier)> hook) {
        afterWrite_ = std::move(hook);
    }
    // Returning false from the hook makes the write fail at that step (tests only).
    void SetFaultHook(std::function<bool(WriteStep)> hook) { fault_ = std::move(hook); }

private:
    bool WriteToDisk(const std::string& identifier, std::string_view bytes);

    std::string folder_;
    std::map<std::string, std::string, std::less<>> memory_;
    std::function<void(const std::string&)> afterWrite_;
    std::function<bool(WriteStep)> fault_;
};
} // namespace isle
