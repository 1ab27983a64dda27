#pragma once
#include <string>
#include <string_view>

namespace isle {
// Numbers to text and back, exact for every double and float, so the browser build carries no
// printf or strtod (and none of the long double arithmetic they bring). Each one writes or
// reads what the C library does, digit for digit.

// As printf's "%.*f": the exact value rounded half to even at `decimals` places (0 to 17).
void AppendFixed(std::string& out, double value, int decimals);
// As printf's "%.*g": `significant` digits (1 to 17), trailing zeros cut.
void AppendGeneral(std::string& out, double value, int significant);

// As strtod and strtof of a whole number text as JSON or printf write it (sign, digits, an
// optional fraction and exponent): the nearest value, ties to even; infinity past the largest.
double ParseDouble(std::string_view text);
float ParseFloat(std::string_view text);
} // namespace isle
