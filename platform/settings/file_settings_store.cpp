/*
 * Keeps integer settings in a map that is filled from the file once, at construction. Reads and
 * SetInt touch only the map; nothing reaches the disk until Save writes every valid key to a
 * temporary file and renames it over the target.
 */
#include "platform/settings/file_settings_store.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/support/log.h"
#include "platform/web/persist.h"

namespace isle {
namespace {
// Letters, digits and underscores only, so a key can never contain the '=' or line break that the
// format relies on.
bool ValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// A file that cannot be opened reads as empty text, so a first start simply has no values.
std::string ReadWhole(const std::string& path) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[512];
    size_t n;
    // Settings are a few lines; anything far bigger is not ours.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < 64 * 1024)
        text.append(buf, n);
    std::fclose(f);
    return text;
}
} // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) {
    const std::string text = ReadWhole(path_);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        int value = 0;
        const char* first = line.data() + eq + 1;
        const char* last = line.data() + line.size();
        auto [p, ec] = std::from_chars(first, last, value);
        // The number must fill the rest of the line: "SoundOn=1" is taken, "SoundOn=1x" and
        // "SoundOn=" are skipped. A repeated key keeps its last valid value.
        if (ValidKey(key) && ec == std::errc() && p == last) values_[key] = value;
    }
}

std::optional<int> FileSettingsStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : std::optional<int>(it->second);
}

bool FileSettingsStore::Save() {
    const std::filesystem::path target(path_);
    std::error_code ec;
    // An error here is not checked, since opening the temporary file then fails and reports it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path_ + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        Log("settings: cannot write '" + temp + "'");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : values_)
        if (ValidKey(key)) ok &= std::fprintf(f, "%s=%d\n", key.c_str(), value) > 0;
    // Buffered writes may fail only when flushed or closed, so both results count before the old
    // file is replaced. The file is closed even after an earlier failure.
    ok &= std::fflush(f) == 0;
    ok &= std::fclose(f) == 0;
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        // This overwrites ec, so the rename's result has to be in ok by now.
        std::filesystem::remove(temp, ec);
        Log("settings: cannot save '" + path_ + "'");
        return false;
    }
    web::PersistSaves();
    return true;
}
} // namespace isle
