#pragma once
#include <charconv>
#include <string>
#include <string_view>

namespace isle {
// Pieces of compact JSON appended to a kept buffer, written the way nlohmann's dump writes
// them, so a record written here is the same text as one it wrote.

inline void AppendInt(std::string& out, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Only ASCII is written here: false (and nothing appended) for a text with any byte past
// 0x7F, which the caller hands to the library, so every byte sequence is still written
// as the library writes it (invalid UTF-8 included).
inline bool AppendAsciiString(std::string& out, std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return true;
}
} // namespace isle
