#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace isle {
class FileStore;

// The game's integer preference keys, kept in one file of their own in the data folder
// (compact JSON, keys in the order they were first set). Every change is written at once,
// so a key that was set survives a restart.
class Preferences {
public:
    // Never a record identifier: records and preferences share one folder.
    static constexpr const char* kFileName = "preferences.json";

    explicit Preferences(FileStore& files) : files_(files) {}

    // Replaces the keys with what the file holds. A damaged file, or a value that is not a
    // 32-bit integer, is logged and left out.
    void Reload();

    bool HasKey(std::string_view key) const;
    // 0 for a key that was never set.
    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);

    // Every key with its value, in the order the keys were first set.
    const std::vector<std::pair<std::string, int>>& All() const { return keys_; }

private:
    void Write() const;

    FileStore& files_;
    std::vector<std::pair<std::string, int>> keys_;
};
} // namespace isle
