#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace isle {
class Font;

enum class TextAlign { Left, Center, Right };

// One glyph placed on the page, y up; uvMin is the top-left of its atlas picture.
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

// Decodes UTF-8; a broken sequence becomes U+FFFD instead of stopping the text.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

// Width of one line at a size (pixels on screen, or world units for world texts).
float MeasureLine(const Font& font, std::string_view line, float size);

// Lays out text at a size: lines go downwards, the block is centred vertically on y = 0,
// and each line starts at x = 0 (Left), is centred on it (Center) or ends at it (Right).
std::vector<GlyphQuad> LayoutText(const Font& font, std::string_view text, float size, TextAlign align);

// The same into buffers that are kept from frame to frame, so laying out every text of a
// frame allocates nothing once they have grown. The quads are valid until the next call.
struct TextLayoutScratch {
    std::vector<uint32_t> codepoints;
    std::vector<std::pair<size_t, size_t>> lines;
    std::vector<GlyphQuad> quads;
};
const std::vector<GlyphQuad>& LayoutText(const Font& font, std::string_view text, float size, TextAlign align,
                                         TextLayoutScratch& scratch);
} // namespace isle
