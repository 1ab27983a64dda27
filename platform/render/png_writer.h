#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace isle {
// Writes RGBA pixels (top row first) as a PNG file; false when the file cannot be written
// or the pixels do not match the size.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
} // namespace isle
