#pragma once
#include <map>
#include <string>

#include "platform/settings/settings.h"
#include "platform/storage/preferences.h"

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

// Settings as keys of the game's preferences store, which writes every change at once.
class PreferencesSettingsStore : public SettingsStore {
public:
    explicit PreferencesSettingsStore(Preferences& prefs) : prefs_(prefs) {}
    std::optional<int> GetInt(const std::string& key) const override {
        return prefs_.HasKey(key) ? std::optional<int>(prefs_.GetInt(key)) : std::nullopt;
    }
    void SetInt(const std::string& key, int value) override { prefs_.SetInt(key, value); }
    bool Save() override { return true; }

private:
    Preferences& prefs_;
};
} // namespace isle
