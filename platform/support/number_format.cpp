#include "platform/support/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace isle {

std::string FormatFixed(double value, int decimals, const NumberFormat& format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 9);
    // A float times a small power of ten is exact in a double, so the rounding below sees
    // the true value and ties go away from zero as the game's texts expect.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    char buffer[400];
    if (std::isinf(scaled)) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
        std::string text = buffer;
        if (decimals > 0) text.replace(text.size() - decimals - 1, 1, format.decimalSeparator);
        return (value < 0 ? "-" : "") + text;
    }
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits = buffer;
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    const size_t point = digits.size() - static_cast<size_t>(decimals);
    std::string text = (value < 0 && scaled != 0) ? "-" : "";
    text += digits.substr(0, point);
    if (decimals > 0) text += format.decimalSeparator + digits.substr(point);
    return text;
}

std::string FormatPadded(long long value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", std::clamp(digits, 1, 20) + (value < 0 ? 1 : 0), value);
    return buffer;
}
} // namespace isle
