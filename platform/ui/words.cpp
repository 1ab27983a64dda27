/*
 * Finds a text by scanning the table in order, then fills it in one left-to-right pass, so a "{0}"
 * inside a filled-in value stays literal.
 */
#include "platform/ui/words.h"

namespace isle {
std::string_view Words::Get(std::string_view key) const {
    for (const Word& word : table_)
        if (word.key == key) return word.text;
    // This views the caller's own characters, so the result must not outlive the key.
    return key;
}

std::string Words::Fill(std::string_view key, std::initializer_list<std::string_view> values) const {
    return FillIn(Get(key), values);
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Just one digit is read: "{10}" is copied out unchanged.
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < values.size()) {
                out += *(values.begin() + n);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}
} // namespace isle
