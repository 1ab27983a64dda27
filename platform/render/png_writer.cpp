/*
 * Writes a PNG through stb_image_write after checking that the buffer holds exactly four bytes per
 * pixel; rows are packed, so the stride is width * 4.
 */
#include "platform/render/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ASSERT(x) ((void)0)
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace isle {
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
} // namespace isle
