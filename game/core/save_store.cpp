/*
 * Moves the text of one record to and from the file store, adding the byte-order mark on writing
 * and removing it on reading, and logs what is wrong with a record. An oversized file is set aside
 * during the read; other unsuccessful reads simply give nothing. Parsing is left to the caller.
 */
#include "game/core/save_store.h"

#include "platform/support/log.h"

namespace isle {
namespace {
// A file with a problem in every slot says so in a few lines, not hundreds.
constexpr size_t kLoggedProblems = 5;
} // namespace

void WriteRecordText(FileStore& files, std::string_view identifier, const std::string& json) {
    std::string bytes;
    bytes.reserve(kByteOrderMark.size() + json.size());
    bytes.append(kByteOrderMark).append(json);
    files.Write(identifier, bytes);
}

std::optional<std::string> ReadRecordText(FileStore& files, std::string_view identifier) {
    FileStore::ReadResult read = files.Read(identifier);
    if (read.status == FileStore::ReadResult::Status::TooLarge) {
        SetDamagedRecordAside(files, identifier, {"it is larger than any record"});
        return std::nullopt;
    }
    if (read.status != FileStore::ReadResult::Status::Found) return std::nullopt;
    // The mark is optional on reading. substr stops at the end of the text, so an empty or very
    // short file compares unequal and is returned unchanged.
    if (std::string_view(read.bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        read.bytes.erase(0, kByteOrderMark.size());
    return std::move(read.bytes);
}

void SetDamagedRecordAside(FileStore& files, std::string_view identifier,
                           const std::vector<std::string>& why) {
    std::string line = "Save store: record '" + std::string(identifier) + "' is damaged";
    for (const std::string& reason : why)
        line += " (" + reason + ")";
    Log(line + "; loading the default record");
    files.MoveAside(identifier);
}

void LogRecordProblems(std::string_view identifier, const std::vector<std::string>& problems) {
    for (size_t i = 0; i < problems.size() && i < kLoggedProblems; ++i)
        Log("Save store: record '" + std::string(identifier) + "': member " + problems[i]);
    // With 12 problems, five are logged singly and this line reports 7 more.
    if (problems.size() > kLoggedProblems)
        Log("Save store: record '" + std::string(identifier) +
            "': " + std::to_string(problems.size() - kLoggedProblems) + " more problems");
}
} // namespace isle
