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

// How many bytes the well-formed UTF-8 sequence at the start of text takes, or how many of
// them are good before it breaks (0 for a byte that starts none). Overlong forms,
// surrogates and code points past U+10FFFF are not well formed.
inline size_t Utf8SequenceAt(std::string_view text, bool& whole) {
    const auto lead = static_cast<unsigned char>(text[0]);
    whole = false;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return i;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return i;
    }
    whole = true;
    return length;
}

// A quoted string as the library writes it with its replacing error handler: UTF-8 kept as
// it is, control characters escaped, and each broken sequence written as one U+FFFD (the
// byte that broke it starts the next), so any name a file or a caller holds is safe JSON.
inline void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            bool whole = false;
            const size_t length = Utf8SequenceAt(text.substr(i), whole);
            if (whole)
                out.append(text.substr(i, length));
            else
                out += "\xEF\xBF\xBD";
            i += length > 0 ? length : 1;
            continue;
        }
        ++i;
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
}
} // namespace isle
