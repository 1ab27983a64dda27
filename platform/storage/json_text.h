#pragma once
#include <charconv>
#include <string>
#include <string_view>

namespace isle {
// Pieces of compact JSON appended to a kept buffer, written the way nlohmann's dump writes
// them, so a record written here is the same text as one it wrote.

inline void AppendInt(std::string& out, long long value) {
    char digits[21];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The double nearest to thousandths / 1000, as the library writes it: its shortest decimal
// that reads back the same, which for whole thousandths is their digits with the point three
// places in (trailing zeros cut, one kept). Checked up to a billion seconds, far past any
// game clock.
inline void AppendThousandths(std::string& out, long long thousandths) {
    if (thousandths < 0) out += '-';
    const unsigned long long magnitude = thousandths < 0 ? 0ull - static_cast<unsigned long long>(thousandths)
                                                         : static_cast<unsigned long long>(thousandths);
    AppendInt(out, static_cast<long long>(magnitude / 1000));
    out += '.';
    unsigned fraction = static_cast<unsigned>(magnitude % 1000);
    int places = 3;
    while (places > 1 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    char digits[3];
    for (int i = places - 1; i >= 0; --i, fraction /= 10)
        digits[i] = static_cast<char>('0' + fraction % 10);
    out.append(digits, places);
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
