/*
 * Keeps integer keys in memory and mirrors them to one flat JSON object on disk. Reload streams
 * the file through KeyReader, which collects pairs without touching the store, and only a text
 * that parses whole as an object is then fed to Put. keys_ holds the pairs in order and index_
 * maps each key to its position there, so the two must change together. The setters go through Put
 * and then rewrite the whole file.
 */
#include "platform/storage/preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/storage/file_store.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A file with thousands of bad keys says so in a few lines, not thousands.
constexpr int kLoggedBadKeys = 5;

// Reads the top-level object's keys and integer values as they come, without building a
// tree (and without the ordered tree's lookups, which made large files quadratic).
class KeyReader : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::pair<std::string, int>> keys;
    // Holds the names to log, kLoggedBadKeys at most, while leftOutCount counts every bad key.
    std::vector<std::string> leftOut;
    int leftOutCount = 0;
    bool topIsObject = false;

    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Value(std::nullopt); }
    bool number_integer(number_integer_t v) override {
        // The range is tested in 64 bits before narrowing. The library reports non-negative whole
        // numbers through number_unsigned, so 2147483648 is turned away there.
        return Value(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                         ? std::optional<int>(static_cast<int>(v))
                         : std::nullopt);
    }
    bool number_unsigned(number_unsigned_t v) override {
        return Value(v <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max())
                         ? std::optional<int>(static_cast<int>(v))
                         : std::nullopt);
    }
    bool number_float(number_float_t v, const string_t&) override {
        // A whole number written as 3.0 is still the number 3.
        const bool whole = std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int>::min() &&
                           v <= std::numeric_limits<int>::max();
        return Value(whole ? std::optional<int>(static_cast<int>(v)) : std::nullopt);
    }
    bool string(string_t&) override { return Value(std::nullopt); }
    bool binary(binary_t&) override { return Value(std::nullopt); }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Only keys of the top object are kept. In {"a":{"b":1}} the inner b is ignored and must
        // not replace a.
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    // Returning false stops the parse, and Reload then drops the pairs gathered so far.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }
    std::string error;

private:
    // Depth 1 is also reached inside a top-level array, where key_ is empty. Such pairs do no harm
    // because Reload rejects the text by topIsObject.
    bool Value(std::optional<int> v) {
        if (depth_ == 0) return true; // a bare value: no object, told apart at the end
        if (depth_ == 1) {
            if (v)
                keys.emplace_back(std::move(key_), *v);
            else
                LeaveOut();
        }
        return true;
    }
    // Both tests look at the depth before it grows. In {"a":[1,[2]]} the first bracket opens at
    // depth 1 and leaves out a once; the second opens at depth 2 and adds nothing.
    bool Open(bool object) {
        if (depth_ == 0) topIsObject = object;
        if (depth_ == 1) LeaveOut(); // a nested value holds no integer
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    void LeaveOut() {
        // Counts past the limit but stores no more names: the sixth bad key compares 5 < 5 and is
        // only counted.
        if (leftOutCount++ < kLoggedBadKeys) leftOut.push_back(key_);
    }

    int depth_ = 0;
    std::string key_;
};
} // namespace

void Preferences::Reload() {
    // Cleared before reading, so every early return below leaves an empty store.
    keys_.clear();
    index_.clear();
    FileStore::ReadResult read = files_.Read(kFileName);
    using Status = FileStore::ReadResult::Status;
    if (read.status == Status::TooLarge) {
        files_.MoveAside(kFileName);
        return;
    }
    if (read.status != Status::Found) return; // missing, or unreadable and held
    // A view into read.bytes, which must stay alive until the parse is done.
    std::string_view text = read.bytes;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

    KeyReader reader;
    // The parse is strict by default, so extra text after the closing brace also counts as damage.
    const bool parsed = nlohmann::json::sax_parse(text, &reader);
    // A text such as [1] or 5 parses without error but holds no object, hence the second test and
    // the fallback message.
    if (!parsed || !reader.topIsObject) {
        Log(std::string("Preferences: '") + kFileName + "' is damaged (" +
            (reader.error.empty() ? "it holds no JSON object" : reader.error) + "); starting with no keys");
        files_.MoveAside(kFileName);
        return;
    }
    for (const std::string& key : reader.leftOut)
        Log("Preferences: key '" + key + "' does not hold a 32-bit integer; left out");
    // With 12 bad keys, five are named and this line reports 7 more.
    if (reader.leftOutCount > kLoggedBadKeys)
        Log("Preferences: " + std::to_string(reader.leftOutCount - kLoggedBadKeys) + " more keys left out");
    // Put rather than SetInt, so loading never writes the file back.
    for (auto& [key, value] : reader.keys)
        Put(key, value); // a key given twice keeps its last value and its first place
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
        // The replace handler swaps invalid UTF-8 for the replacement character, where the default
        // handler would throw.
        text += nlohmann::json(keys_[i].first).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ':';
        text += std::to_string(keys_[i].second);
    }
    text += '}';
    files_.Write(kFileName, text);
}
} // namespace isle
