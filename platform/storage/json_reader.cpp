/*
 * Turns JSON text into a tree of JsonValue by recursive descent: one function per grammar rule,
 * all moving a single byte position forward through the text. Value looks at the next byte and
 * hands over to the rule for that kind; Object and Array call back into Value for what they hold.
 * Each rule returns false on an error, which every caller passes straight up, so the message of
 * the first failure reaches the result and the half-built tree is dropped. Int32Of then narrows a
 * number from the tree to an int, whichever of the three number kinds it was read as.
 */
#include "platform/storage/json_reader.h"

#include <cmath>
#include <limits>

#include "platform/storage/json_text.h"
#include "platform/support/decimal.h"

namespace isle {
namespace {
// Serves for one run: the position is not reset, and the error text is moved out with the result.
// Rules that read a value or string expect to be entered on its first byte and leave the position
// just past the last one.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonRead Run() {
        // A text starting with 0xEF can only be a byte order mark, since no JSON value begins with
        // that byte. Skipping it by moving the position, not by trimming the view, keeps error
        // offsets counted from the true start of the text.
        if (!text_.empty() && text_[0] == '\xEF') {
            if (text_.substr(0, 3) != "\xEF\xBB\xBF") return Failed("a broken byte order mark");
            pos_ = 3;
        }
        JsonValue value;
        if (!Value(value, 0)) return Failed();
        SkipSpace();
        // A zero byte ends the text, as it did for the library: a file padded with zeros
        // after the game's text (a write cut short by a crash) still reads.
        if (pos_ != text_.size() && Peek() != 0) return Failed("more after the value");
        return {std::move(value), {}};
    }

private:
    // Called without a reason when a rule has already recorded one; with a reason when Run itself
    // finds the fault.
    JsonRead Failed(const char* why = nullptr) {
        if (why) Fail(why);
        return {std::nullopt, std::move(error_)};
    }
    // Keeps an error already recorded, and returns false so that a rule can report and leave in
    // one statement. The offset is the position at the time of the call, so a rule must stop on
    // the offending byte before calling this.
    bool Fail(const char* why) {
        if (error_.empty()) error_ = "syntax error at byte " + std::to_string(pos_) + ": " + why;
        return false;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives 0 at the end, so callers can compare without a bounds check. A real zero byte looks
    // the same, and where the two must be told apart AtEnd decides. The cast to unsigned keeps
    // bytes from 0x80 up from turning negative, which the range checks in String rely on.
    unsigned char Peek() const { return AtEnd() ? 0 : static_cast<unsigned char>(text_[pos_]); }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++pos_;
    }
    // Compares only the word's own length: in "truex" the word is taken and the 'x' is then
    // refused by whoever expects a comma, a bracket or the end.
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return Fail("an unknown word");
        pos_ += word.size();
        return true;
    }

    // Expects a freshly made value: the cases for false and null leave the defaults of JsonValue
    // (false, Null) as they are.
    bool Value(JsonValue& out, int depth) {
        SkipSpace();
        if (AtEnd()) return Fail("the text ends where a value should be");
        switch (Peek()) {
        case '{':
            // The depth grows here and nowhere else; Object and Array pass their own depth on
            // unchanged. The outermost bracket is therefore depth 1, and with the limit at 512 the
            // 513th nested one is refused.
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"':
            out.kind = JsonValue::Kind::String;
            return String(out.text);
        case 't':
            out.kind = JsonValue::Kind::Boolean;
            out.boolean = true;
            return Word("true");
        case 'f':
            out.kind = JsonValue::Kind::Boolean;
            return Word("false");
        case 'n':
            return Word("null");
        default:
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number(out);
            return Fail("no value starts so");
        }
    }

    bool Object(JsonValue& out, int depth) {
        if (depth > kMaxJsonDepth) return Fail("nested too deep");
        out.kind = JsonValue::Kind::Object;
        ++pos_;
        SkipSpace();
        // The empty object is settled before the loop, because inside it a name must follow. That
        // is also what refuses a trailing comma: after the ',' in {"a":1,} the loop finds '}'
        // where it needs a quote.
        if (Peek() == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail("a member's name should be a string");
            JsonMember member;
            if (!String(member.key)) return false;
            SkipSpace();
            if (Peek() != ':') return Fail("a ':' should follow the member's name");
            ++pos_;
            if (!Value(member.value, depth)) return false;
            out.members.push_back(std::move(member));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return true;
            }
            return Fail("a ',' or '}' should follow a member");
        }
    }

    bool Array(JsonValue& out, int depth) {
        if (depth > kMaxJsonDepth) return Fail("nested too deep");
        out.kind = JsonValue::Kind::Array;
        ++pos_;
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            // The element is made in place and filled through the reference. This holds because
            // reading it grows only the element's own vectors, not this one. In [1,] the added
            // element meets ']' in Value, which refuses it.
            out.elements.emplace_back();
            if (!Value(out.elements.back(), depth)) return false;
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            return Fail("a ',' or ']' should follow an element");
        }
    }

    // The position moves on only after a good digit, so an error names the first byte that is not
    // hexadecimal.
    bool Hex4(unsigned& out) {
        out = 0;
        for (int i = 0; i < 4; ++i, ++pos_) {
            const unsigned char c = Peek();
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (AtEnd() || digit < 0) return Fail("'\\u' should be followed by four hexadecimal digits");
            out = out * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Splits the code point into groups of six bits from the low end, with the lead byte telling
    // the length. U+20AC needs three bytes: 0xE0 | 0x2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
    // Escape has already paired or refused surrogates, so none arrives here.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Escape(std::string& out) {
        ++pos_; // the backslash
        const unsigned char c = Peek();
        if (AtEnd()) return Fail("the text ends inside a string");
        ++pos_;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += static_cast<char>(c);
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            unsigned cp = 0;
            if (!Hex4(cp)) return false;
            // A low surrogate that belongs to a pair is consumed together with its high one below,
            // so one met here stands alone.
            if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a low surrogate with no high one before it");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                unsigned low = 0;
                if (text_.substr(pos_, 2) != "\\u") return Fail("a high surrogate with no low one after it");
                pos_ += 2;
                if (!Hex4(low)) return false;
                if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate with no low one after it");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, cp);
            return true;
        }
        default:
            // Steps back so that the error points at the unknown letter and not at the byte after
            // it.
            --pos_;
            return Fail("an unknown escape");
        }
    }

    // Well-formed UTF-8 only (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool MultiByte(std::string& out) {
        bool whole = false;
        const size_t length = Utf8SequenceAt(text_.substr(pos_), whole);
        if (!whole) {
            pos_ += length; // at the byte that broke it
            return Fail("a byte that is no UTF-8");
        }
        out.append(text_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    // Appends to the given string, so it must come in empty. Keys and string values both go
    // through here.
    bool String(std::string& out) {
        ++pos_; // the opening quote
        for (;;) {
            if (AtEnd()) return Fail("the text ends inside a string");
            const unsigned char c = Peek();
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c < 0x20) {
                // Line breaks, tabs and zero bytes must be escaped inside a string; the end of the
                // text was ruled out above, so a 0 here is a real byte.
                return Fail("a control character inside a string");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
            } else if (!MultiByte(out)) {
                return false;
            }
        }
    }

    // Takes as many digits as there are and returns false when there was none.
    bool Digits() {
        const size_t start = pos_;
        while (Peek() >= '0' && Peek() <= '9' && !AtEnd())
            ++pos_;
        return pos_ > start;
    }

    // First walks over the token to check its grammar, then converts it: to a 64-bit integer if it
    // has no point or exponent and fits, else to a double.
    bool Number(JsonValue& out) {
        const size_t start = pos_;
        const bool negative = Peek() == '-';
        if (negative) ++pos_;
        // A leading zero stands alone. In "01" the number ends after the 0, and the 1 is then
        // refused as something unexpected after the value.
        if (Peek() == '0' && !AtEnd()) {
            ++pos_;
        } else if (!Digits()) {
            return Fail("a '-' with no digits after it");
        }
        bool whole = true;
        if (Peek() == '.' && !AtEnd()) {
            ++pos_;
            whole = false;
            if (!Digits()) return Fail("a '.' with no digits after it");
        }
        if ((Peek() == 'e' || Peek() == 'E') && !AtEnd()) {
            ++pos_;
            whole = false;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!Digits()) return Fail("an exponent with no digits");
        }
        const std::string_view token = text_.substr(start, pos_ - start);
        if (whole && WholeNumber(token, negative, out)) return true;
        // Read as the library read it (strtod's nearest double), and infinity refused.
        out.kind = JsonValue::Kind::Float;
        out.number = ParseDouble(token);
        // A token such as 1e400 is good grammar but has no finite double.
        if (!std::isfinite(out.number)) return Fail("a number too large for a double");
        return true;
    }

    // False when the digits do not fit 64 bits: then the number is a Float.
    static bool WholeNumber(std::string_view token, bool negative, JsonValue& out) {
        uint64_t magnitude = 0;
        for (const char c : token.substr(negative ? 1 : 0)) {
            const auto digit = static_cast<uint64_t>(c - '0');
            // Tests before multiplying, since unsigned overflow would wrap silently. With
            // 1844674407370955161 so far, a next digit of 5 gives exactly the largest 64-bit value
            // and passes; a 6 is refused.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
        }
        if (!negative) {
            out.kind = JsonValue::Kind::Unsigned;
            out.whole = magnitude;
            return true;
        }
        constexpr uint64_t kMostNegative = uint64_t{1} << 63;
        if (magnitude > kMostNegative) return false;
        out.kind = JsonValue::Kind::Integer;
        // 2^63 has no positive int64_t counterpart, so the lowest value cannot be made by negating
        // and is given directly. "-0" comes out as the Integer 0.
        out.integer = magnitude == kMostNegative ? std::numeric_limits<int64_t>::min()
                                                 : -static_cast<int64_t>(magnitude);
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};
} // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    // Searching from the back is what lets the later of two equal keys win: {"a":1,"a":2} gives 2.
    // The pointer refers into this value's members and lasts only as long as they are left
    // unchanged.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->key == key) return &it->value;
    return nullptr;
}

JsonRead ReadJson(std::string_view text) {
    // The tree owns copies of all its strings, so the text may go away once this returns.
    return Reader(text).Run();
}

std::optional<int> Int32Of(const JsonValue& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    switch (value.kind) {
    case JsonValue::Kind::Unsigned:
        // The range is checked at full width, because casting first would turn 4294967297 into 1.
        if (value.whole > static_cast<uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(value.whole);
    case JsonValue::Kind::Integer:
        if (value.integer < kMin || value.integer > kMax) return std::nullopt;
        return static_cast<int>(value.integer);
    case JsonValue::Kind::Float: {
        const double d = value.number;
        // The checks must come before the cast, as converting a double outside int's range is
        // undefined. Both limits are exact as doubles. 1e3 gives 1000; 3.5 differs from its floor
        // and gives nothing.
        if (!std::isfinite(d) || d != std::floor(d) || d < kMin || d > kMax) return std::nullopt;
        return static_cast<int>(d);
    }
    default:
        return std::nullopt;
    }
}
} // namespace isle
