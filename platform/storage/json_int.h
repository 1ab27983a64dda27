#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace isle {
// The value as a 32-bit integer, or nothing when it is no whole number or does not fit.
// A whole number written as a float (3.0) counts. Works for any nlohmann json type
// without pulling the library into this header.
template <class Json> std::optional<int> Int32Of(const Json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto u = value.template get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (value.is_number_float()) {
        const auto d = value.template get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < kMin || d > kMax) return std::nullopt;
        return static_cast<int>(d);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto i = value.template get<int64_t>();
    if (i < kMin || i > kMax) return std::nullopt;
    return static_cast<int>(i);
}
} // namespace isle
