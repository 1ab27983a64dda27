#pragma once
#include <string>

namespace isle {
// How the device writes numbers. The default is the plain invariant form, so headless runs
// and tests give the same texts on every machine; a host may set the player's separator.
struct NumberFormat {
    std::string decimalSeparator = ".";
};

// The value rounded to `decimals` places, half away from zero on the exact value (the "F0",
// "F1" and "0.0" forms). A value that rounds to zero is written without a minus sign.
std::string FormatFixed(double value, int decimals, const NumberFormat& format);
// A whole number with at least `digits` digits, padded with leading zeros ("00", "D4").
std::string FormatPadded(long long value, int digits);
} // namespace isle
