#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace isle {
// The name of a mesh or a sprite as a component holds it, with the id it was last found
// under: the renderer looks a name up once, not every frame, and again only after the name
// was changed or new names joined the library (each library change has a stamp of its own).
class AssetName {
public:
    AssetName() = default;
    AssetName(const char* name) : name_(name) {}            // NOLINT: reads like the string it is
    AssetName(std::string name) : name_(std::move(name)) {} // NOLINT
    AssetName(std::string_view name) : name_(name) {}       // NOLINT
    AssetName& operator=(std::string name) {
        name_ = std::move(name);
        stamp_ = 0;
        return *this;
    }
    AssetName& operator=(const char* name) { return *this = std::string(name); }

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; } // NOLINT
    operator std::string_view() const { return name_; }   // NOLINT
    bool empty() const { return name_.empty(); }
    friend bool operator==(const AssetName& a, std::string_view b) { return a.name_ == b; }

    // The id `find(name)` gives, asked again only when `stamp` differs from the last one.
    template <class Find> int Id(uint64_t stamp, Find&& find) const {
        if (stamp != stamp_) {
            id_ = find(std::string_view(name_));
            stamp_ = stamp;
        }
        return id_;
    }

private:
    std::string name_;
    mutable int id_ = -1;
    mutable uint64_t stamp_ = 0; // 0: never looked up
};

// A fresh stamp for a library whose names changed; never 0, never given twice.
uint64_t NextAssetStamp();
} // namespace isle
