#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace isle {
class FileStore;

// The game's integer preference keys, kept in one file of their own in the data folder
// (compact JSON, keys in the order they were first set). Every change is written at once,
// so a key that was set survives a restart; SetInts changes several keys in one write.
//
// A damaged or oversized file is kept aside as "preferences.json.damaged" and the game
// starts with no keys; an unreadable one is never written over (the keys live in memory).
class Preferences {
public:
    // Never a record identifier: records and preferences share one folder.
    static constexpr const char* kFileName = "preferences.json";

    explicit Preferences(FileStore& files) : files_(files) {}

    // Replaces the keys with what the file holds, in time linear in its size. A value
    // that is not a 32-bit integer is logged and left out.
    void Reload();

    bool HasKey(std::string_view key) const;
    // 0 for a key that was never set.
    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    // Sets every key, in order, with one write of the file.
    void SetInts(const std::vector<std::pair<std::string, int>>& values);

    // Every key with its value, in the order the keys were first set.
    const std::vector<std::pair<std::string, int>>& All() const { return keys_; }

private:
    void Put(std::string_view key, int value);
    void Write() const;

    FileStore& files_;
    std::vector<std::pair<std::string, int>> keys_;
    std::unordered_map<std::string, size_t> index_;
};
} // namespace isle
