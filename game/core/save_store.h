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
std::optional<std::string> ReadRecordText(FileStore& files, std::string_view identifier);
void LogDamagedRecord(std::string_view identifier, const std::vector<std::string>& why);
void LogRecordProblems(std::string_view identifier, const std::vector<std::string>& problems);

// Writes the whole record. A failed write is logged and goes no further: the caller keeps
// its record in memory and carries on.
template <class Record> void Save(FileStore& files, std::string_view identifier, const Record& record) {
    WriteRecordText(files, identifier, ToJson(record));
}

// The stored record, or `defaults` when there is none or it cannot be read or parsed (then
// logged). Members the file lacks keep the record's own defaults; misshapen ones are
// logged and keep them too.
template <class Record> Record Load(FileStore& files, std::string_view identifier, Record defaults) {
    const std::optional<std::string> text = ReadRecordText(files, identifier);
    if (!text) return defaults;
    Record loaded{};
    std::vector<std::string> problems;
    if (!FromJson(*text, loaded, problems)) {
        LogDamagedRecord(identifier, problems);
        return defaults;
    }
    LogRecordProblems(identifier, problems);
    return loaded;
}
} // namespace isle
