#include "platform/storage/preferences.h"

#include "platform/storage/file_store.h"
#include "platform/storage/json_reader.h"
#include "platform/storage/json_text.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A file with thousands of bad keys says so in a few lines, not thousands.
constexpr int kLoggedBadKeys = 5;
} // namespace

void Preferences::Reload() {
    keys_.clear();
    index_.clear();
    FileStore::ReadResult read = files_.Read(kFileName);
    using Status = FileStore::ReadResult::Status;
    if (read.status == Status::TooLarge) {
        files_.MoveAside(kFileName);
        return;
    }
    if (read.status != Status::Found) return; // missing, or unreadable and held
    std::string_view text = read.bytes;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

    const JsonRead json = ReadJson(text);
    if (!json.value || !json.value->IsObject()) {
        Log(std::string("Preferences: '") + kFileName + "' is damaged (" +
            (json.value ? "it holds no JSON object" : json.error) + "); starting with no keys");
        files_.MoveAside(kFileName);
        return;
    }
    int leftOut = 0;
    for (const auto& [key, value] : json.value->members) {
        // A whole number written as 3.0 is still the number 3.
        if (const std::optional<int> number = Int32Of(value)) {
            Put(key, *number); // a key given twice keeps its last value and its first place
        } else if (leftOut++ < kLoggedBadKeys) {
            Log("Preferences: key '" + key + "' does not hold a 32-bit integer; left out");
        }
    }
    if (leftOut > kLoggedBadKeys)
        Log("Preferences: " + std::to_string(leftOut - kLoggedBadKeys) + " more keys left out");
}

bool Preferences::HasKey(std::string_view key) const {
    return index_.count(std::string(key)) > 0;
}

int Preferences::GetInt(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? 0 : keys_[it->second].second;
}

void Preferences::Put(std::string_view key, int value) {
    // The size before the append is the position the new pair will get: with two keys stored, a
    // third maps to 2. Single keys are never erased, so stored positions stay valid.
    auto [it, added] = index_.try_emplace(std::string(key), keys_.size());
    if (added)
        keys_.emplace_back(std::string(key), value);
    else
        keys_[it->second].second = value;
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
    Write();
}

void Preferences::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    for (const auto& [key, value] : values)
        Put(key, value);
    if (!values.empty()) Write();
}

void Preferences::Write() const {
    // Written by hand: the keys keep their order, and the ordered tree is slow to build.
    std::string text = "{";
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (i) text += ',';
        AppendJsonString(text, keys_[i].first);
        text += ':';
        AppendInt(text, keys_[i].second);
    }
    text += '}';
    files_.Write(kFileName, text);
}
} // namespace isle
