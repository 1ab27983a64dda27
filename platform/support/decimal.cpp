#include "platform/support/decimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace isle {
namespace {
// A decimal fraction with up to kMaxDigits digits: enough for the exact value of every double,
// whose longest expansion (the smallest subnormal) has 767 significant digits.
struct Decimal {
    static constexpr int kMaxDigits = 800;
    uint8_t digit[kMaxDigits]; // most significant first, no trailing zeros
    int count = 0;
    int point = 0;          // the value is 0.digit[0]digit[1]... times 10^point
    bool truncated = false; // digits that are not zero were dropped past kMaxDigits
};

// The web toolchain's library has no std::bit_cast.
template <class To, class From> To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The largest shift one pass takes: a digit times 2^60 plus its carry stays in 64 bits.
constexpr int kMaxShift = 60;

void Trim(Decimal& d) {
    while (d.count > 0 && d.digit[d.count - 1] == 0)
        --d.count;
    if (d.count == 0) d.point = 0;
}

void Assign(Decimal& d, uint64_t value) {
    uint8_t reversed[20];
    int n = 0;
    for (; value > 0; value /= 10)
        reversed[n++] = static_cast<uint8_t>(value % 10);
    d.count = d.point = n;
    d.truncated = false;
    for (int i = 0; i < n; ++i)
        d.digit[i] = reversed[n - 1 - i];
    Trim(d);
}

// Times 2^k, from the last digit up.
void LeftShift(Decimal& d, int k) {
    uint8_t reversed[Decimal::kMaxDigits + 20];
    int n = 0;
    uint64_t carry = 0;
    for (int i = d.count - 1; i >= 0; --i) {
        const uint64_t v = (uint64_t{d.digit[i]} << k) + carry;
        reversed[n++] = static_cast<uint8_t>(v % 10);
        carry = v / 10;
    }
    for (; carry > 0; carry /= 10)
        reversed[n++] = static_cast<uint8_t>(carry % 10);
    d.point += n - d.count;
    int kept = 0;
    for (int i = n - 1; i >= 0; --i) {
        if (kept < Decimal::kMaxDigits)
            d.digit[kept++] = reversed[i];
        else if (reversed[i] != 0)
            d.truncated = true;
    }
    d.count = kept;
    Trim(d);
}

// Divided by 2^k, from the first digit down.
void RightShift(Decimal& d, int k) {
    int read = 0, written = 0;
    uint64_t n = 0;
    // Enough leading digits to give the first digit of the quotient.
    for (; n >> k == 0; ++read) {
        if (read >= d.count) {
            if (n == 0) {
                d.count = 0;
                Trim(d);
                return;
            }
            for (; n >> k == 0; ++read)
                n *= 10;
            break;
        }
        n = n * 10 + d.digit[read];
    }
    d.point -= read - 1;
    const uint64_t mask = (uint64_t{1} << k) - 1;
    for (; read < d.count; ++read) {
        const uint64_t next = n >> k;
        n &= mask;
        d.digit[written++] = static_cast<uint8_t>(next);
        n = n * 10 + d.digit[read];
    }
    for (; n > 0; n = (n & mask) * 10) {
        const uint64_t next = n >> k;
        if (written < Decimal::kMaxDigits)
            d.digit[written++] = static_cast<uint8_t>(next);
        else if (next > 0)
            d.truncated = true;
    }
    d.count = written;
    Trim(d);
}

// Times 2^k for any k.
void Shift(Decimal& d, int k) {
    if (d.count == 0) return;
    while (k > 0) {
        const int step = k < kMaxShift ? k : kMaxShift;
        LeftShift(d, step);
        k -= step;
    }
    while (k < 0) {
        const int step = -k < kMaxShift ? -k : kMaxShift;
        RightShift(d, step);
        k += step;
    }
}

// Whether keeping `kept` digits rounds up: above half, or exactly half with an odd last
// digit kept (a half that dropped digits past the buffer is above it).
bool RoundsUp(const Decimal& d, int kept) {
    if (kept < 0 || kept >= d.count) return false;
    if (d.digit[kept] == 5 && kept + 1 == d.count)
        return d.truncated || (kept > 0 && d.digit[kept - 1] % 2 == 1);
    return d.digit[kept] >= 5;
}

// Keeps `kept` digits, rounded half to even.
void Round(Decimal& d, int kept) {
    if (kept < 0 || kept >= d.count) return;
    if (!RoundsUp(d, kept)) {
        d.count = kept;
        Trim(d);
        return;
    }
    for (int i = kept - 1; i >= 0; --i)
        if (d.digit[i] < 9) {
            ++d.digit[i];
            d.count = i + 1;
            return;
        }
    // All nines: 0.999 becomes 1.
    d.digit[0] = 1;
    d.count = 1;
    ++d.point;
}

// The digit `index` places after the start, zero outside the digits.
int DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < d.count ? d.digit[index] : 0;
}

// The exact value of a finite double's magnitude.
void AssignDouble(Decimal& d, double value) {
    const uint64_t bits = BitCast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    if (biased > 0) mantissa |= uint64_t{1} << 52;
    Assign(d, mantissa);
    Shift(d, (biased > 0 ? biased : 1) - 1075);
}

// Writes nan and inf as printf does; false for a finite value.
bool AppendNotFinite(std::string& out, double value) {
    if (std::isfinite(value)) return false;
    if (std::signbit(value)) out += '-';
    out += std::isnan(value) ? "nan" : "inf";
    return true;
}

// The digits from `from` to before `to`, places counted from the start.
void AppendDigits(std::string& out, const Decimal& d, int from, int to) {
    for (int i = from; i < to; ++i)
        out += static_cast<char>('0' + DigitAt(d, i));
}

void AppendFixedDigits(std::string& out, const Decimal& d, int decimals) {
    if (d.point > 0)
        AppendDigits(out, d, 0, d.point);
    else
        out += '0';
    if (decimals > 0) {
        out += '.';
        AppendDigits(out, d, d.point, d.point + decimals);
    }
}

struct FloatFormat {
    int mantissaBits, exponentBits, bias;
};
constexpr FloatFormat kDouble{52, 11, -1023}, kFloat{23, 8, -127};

// The bits of the nearest value of the format, ties to even.
uint64_t NearestBits(Decimal& d, const FloatFormat& format, bool negative) {
    const uint64_t sign = negative ? uint64_t{1} << (format.mantissaBits + format.exponentBits) : 0;
    const int topExponent = (1 << format.exponentBits) - 1;
    const uint64_t infinity = sign | uint64_t(topExponent) << format.mantissaBits;
    if (d.count == 0 || d.point < -330) return sign;
    if (d.point > 310) return infinity;
    // Scaled by powers of two into [0.5, 1), the shifts sized by the decimal exponent.
    constexpr int kStep[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
    int exponent = 0;
    while (d.point > 0) {
        const int n = d.point < 9 ? kStep[d.point] : 27;
        Shift(d, -n);
        exponent += n;
    }
    while (d.point < 0 || (d.point == 0 && d.digit[0] < 5)) {
        const int n = -d.point < 9 ? kStep[-d.point] : 27;
        Shift(d, n);
        exponent -= n;
    }
    --exponent;                       // [0.5, 1) is [1, 2) one power lower
    if (exponent < format.bias + 1) { // below the normal range: a subnormal or zero
        const int n = format.bias + 1 - exponent;
        Shift(d, -n);
        exponent += n;
    }
    if (exponent - format.bias >= topExponent) return infinity;
    Shift(d, 1 + format.mantissaBits);
    uint64_t mantissa = 0;
    for (int i = 0; i < d.point; ++i)
        mantissa = mantissa * 10 + static_cast<uint64_t>(DigitAt(d, i));
    if (RoundsUp(d, d.point)) ++mantissa;
    if (mantissa == uint64_t{2} << format.mantissaBits) { // rounding carried into a new bit
        mantissa >>= 1;
        if (++exponent - format.bias >= topExponent) return infinity;
    }
    if ((mantissa & (uint64_t{1} << format.mantissaBits)) == 0) exponent = format.bias; // subnormal
    return sign | uint64_t(exponent - format.bias) << format.mantissaBits |
           (mantissa & ((uint64_t{1} << format.mantissaBits) - 1));
}

uint64_t ParseBits(std::string_view text, const FloatFormat& format) {
    Decimal d;
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+')) ++i;
    bool seenPoint = false, seenDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        seenDigit = true;
        if (c == '0' && d.count == 0) { // leading zeros only move the point
            if (seenPoint) --d.point;
            continue;
        }
        if (!seenPoint) ++d.point;
        if (d.count < Decimal::kMaxDigits)
            d.digit[d.count++] = static_cast<uint8_t>(c - '0');
        else if (c != '0')
            d.truncated = true;
    }
    if (!seenDigit) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool down = i < text.size() && text[i] == '-';
        if (down || (i < text.size() && text[i] == '+')) ++i;
        int exponent = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0'); // far past any double
        d.point += down ? -exponent : exponent;
    }
    Trim(d);
    return NearestBits(d, format, negative);
}
} // namespace

void AppendFixed(std::string& out, double value, int decimals) {
    if (AppendNotFinite(out, value)) return;
    if (std::signbit(value)) out += '-';
    Decimal d;
    AssignDouble(d, std::fabs(value));
    Round(d, d.point + decimals);
    AppendFixedDigits(out, d, decimals);
}

void AppendGeneral(std::string& out, double value, int significant) {
    if (AppendNotFinite(out, value)) return;
    if (std::signbit(value)) out += '-';
    Decimal d;
    AssignDouble(d, std::fabs(value));
    Round(d, significant);
    // The exponent of the rounded value picks the plain or the exponent form.
    const int exponent = d.count == 0 ? 0 : d.point - 1;
    // Trailing zeros are cut: the digits shown are the digits held.
    if (exponent >= -4 && exponent < significant) {
        AppendFixedDigits(out, d, d.count > d.point ? d.count - d.point : 0);
        return;
    }
    out += static_cast<char>('0' + DigitAt(d, 0));
    if (d.count > 1) {
        out += '.';
        AppendDigits(out, d, 1, d.count);
    }
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

double ParseDouble(std::string_view text) {
    return BitCast<double>(ParseBits(text, kDouble));
}

float ParseFloat(std::string_view text) {
    return BitCast<float>(static_cast<uint32_t>(ParseBits(text, kFloat)));
}
} // namespace isle
