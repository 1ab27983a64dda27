#include "platform/support/number_format.h"

#include <algorithm>
#include <cmath>

#include "platform/support/decimal.h"

namespace isle {

std::string FormatFixed(double value, int decimals, const NumberFormat& format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 9);
    // A float times a small power of ten is exact in a double, so the rounding below sees
    // the true value and ties go away from zero as the game's texts expect.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    if (std::isinf(scaled)) {
        std::string text;
        AppendFixed(text, std::fabs(value), decimals);
        if (decimals > 0) text.replace(text.size() - decimals - 1, 1, format.decimalSeparator);
        return (value < 0 ? "-" : "") + text;
    }
    std::string digits;
    AppendFixed(digits, scaled, 0);
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    const size_t point = digits.size() - static_cast<size_t>(decimals);
    std::string text = (value < 0 && scaled != 0) ? "-" : "";
    text += digits.substr(0, point);
    if (decimals > 0) text += format.decimalSeparator + digits.substr(point);
    return text;
}

std::string FormatPadded(long long value, int digits) {
    // Through the unsigned magnitude: the lowest long long has no positive twin.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string text = std::to_string(magnitude);
    const size_t width = static_cast<size_t>(std::clamp(digits, 1, 20));
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return (value < 0 ? "-" : "") + text;
}
} // namespace isle
