#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace isle {
inline constexpr size_t kZeroBlockSize = 64 * 1024;
inline constexpr uint8_t kZeroBlock[kZeroBlockSize] = {};

// Bytes set to zero, copied in from a block of zeros: the size-optimised browser build keeps
// vector(n, 0) as a call per byte, which made the 4 MB atlas cost tens of milliseconds before
// the first frame; a copy of a block is one memcpy.
inline std::vector<uint8_t> ZeroedBytes(size_t count) {
    std::vector<uint8_t> bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        const size_t run = std::min(kZeroBlockSize, count - bytes.size());
        bytes.insert(bytes.end(), kZeroBlock, kZeroBlock + run);
    }
    return bytes;
}
} // namespace isle
