/*
 * Decodes PNG files into RGBA pixels and measures how varied their colours are.
 */
#include "tests/support/image_file.h"

#include <unordered_set>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace isle::test {
Image ReadPng(const std::string& path) {
    Image image;
    int channels = 0;
    // Asking for 4 channels fixes the pixel stride at four bytes, whatever the file holds.
    stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return image;
    image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

size_t DistinctColours(const Image& image) {
    std::unordered_set<uint32_t> colours;
    // Red 255 and 248 both shift to 31, so they count once; alpha is ignored.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        colours.insert((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | (image.rgba[i + 2] >> 3));
    return colours.size();
}
} // namespace isle::test
