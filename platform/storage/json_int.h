#pragma once
#include <cstdint>
#include <limits>
#include <optional>

namespace isle {
// The value as a 32-bit integer, or nothing when it is no integer or does not fit. Works
// for any nlohmann json type without pulling the library into this header.
template <class Json> std::optional<int> Int32Of(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.template get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto i = value.template get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
}
} // namespace isle
