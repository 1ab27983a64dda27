#include "platform/storage/preferences.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage/file_store.h"
#include "platform/storage/json_int.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

void Preferences::Reload() {
    keys_.clear();
    FileStore::ReadResult read = files_.Read(kFileName);
    if (read.status != FileStore::ReadResult::Status::Found) return;
    std::string_view text = read.bytes;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log(std::string("Preferences: '") + kFileName + "' is damaged; starting with no keys");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        const std::optional<int> number = Int32Of(value);
        if (!number) {
            Log("Preferences: key '" + key + "' does not hold a 32-bit integer; left out");
            continue;
        }
        keys_.emplace_back(key, *number);
    }
}

bool Preferences::HasKey(std::string_view key) const {
    return std::any_of(keys_.begin(), keys_.end(), [&](const auto& kv) { return kv.first == key; });
}

int Preferences::GetInt(std::string_view key) const {
    for (const auto& [k, v] : keys_)
        if (k == key) return v;
    return 0;
}

void Preferences::SetInt(std::string_view key, int value) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const auto& kv) { return kv.first == key; });
    if (it == keys_.end())
        keys_.emplace_back(std::string(key), value);
    else
        it->second = value;
    Write();
}

void Preferences::Write() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [k, v] : keys_)
        json[k] = v;
    files_.Write(kFileName, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
} // namespace isle
