#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace isle::test {
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return rgba.empty(); }
};
// Reads a PNG back as RGBA; empty when it cannot.
Image ReadPng(const std::string& path);
// Distinct colours after dropping the low bits: a blank or one-colour frame has very few.
size_t DistinctColours(const Image& image);
} // namespace isle::test
