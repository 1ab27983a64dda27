#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records.h"
#include "platform/storage/file_store.h"

namespace isle {
// Records as the save store keeps them: the file named by the identifier holds the UTF-8
// byte-order mark, then the record's compact JSON.

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Helpers of Save and Load.
void WriteRecordText(FileStore& files, std::string_view identifier, const std::string& json);
// The text of the record without its byte-order mark; nothing when there is no file, it
// cannot be read (then it is held, never written over) or it is damaged by its size (then
// it is kept aside).
std::optional<std::string> ReadRecordText(FileStore& files, std::string_view identifier);
// Logs why and keeps the damaged file aside, so the next save writes a fresh one.
void SetDamagedRecordAside(FileStore& files, std::string_view identifier,
                           const std::vector<std::string>& why);
void LogRecordProblems(std::string_view identifier, const std::vector<std::string>& problems);

// Writes the whole record. A failed write is logged and kept for the next retry: the
// caller keeps its record in memory and carries on.
// The text is built in one of the store's kept buffers, so a save allocates nothing once
// the buffers have grown.
template <class Record> void Save(FileStore& files, std::string_view identifier, const Record& record) {
    FileStore::TextBuffer bytes(files);
    bytes->append(kByteOrderMark);
    AppendJson(record, *bytes);
    files.Write(identifier, *bytes);
}

// The stored record, or `defaults` when there is none or it cannot be read or parsed (then
// logged; a damaged file is kept as "<identifier>.damaged"). Members the file lacks keep
// the record's own defaults; misshapen or out-of-range ones are logged.
template <class Record> Record Load(FileStore& files, std::string_view identifier, Record defaults) {
    const std::optional<std::string> text = ReadRecordText(files, identifier);
    if (!text) return defaults;
    Record loaded{};
    std::vector<std::string> problems;
    if (!FromJson(*text, loaded, problems)) {
        SetDamagedRecordAside(files, identifier, problems);
        return defaults;
    }
    LogRecordProblems(identifier, problems);
    return loaded;
}
} // namespace isle
