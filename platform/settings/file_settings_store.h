#pragma once
#include <map>
#include <string>

#include "platform/settings/settings.h"

namespace isle {
// Settings kept in memory only: tests, and runs that must leave no file behind.
class MemorySettingsStore : public SettingsStore {
public:
    std::optional<int> GetInt(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    bool Save() override {
        ++saves;
        return true;
    }
    std::map<std::string, int> values;
    int saves = 0;
};

// Settings in one small text file ("Key=value" lines), written whole through a temporary
// file and a rename so a crash leaves the old or the new file, never half of one. In the
// browser the file sits in the IndexedDB-backed folder and a save asks for it to be
// persisted. Unreadable lines are skipped: a damaged file costs at most those settings.
class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::string path);
    std::optional<int> GetInt(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    bool Save() override;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, int> values_;
};
} // namespace isle
