#pragma once
#include <cstdint>
#include <string_view>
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

// Width of one line at a size (pixels on screen, or world units for world texts).
float MeasureLine(const Font& font, std::string_view line, float size);

// Lays out text at a size: lines go downwards, the block is centred vertically on y = 0,
// and each line starts at x = 0 (Left), is centred on it (Center) or ends at it (Right).
std::vector<GlyphQuad> LayoutText(const Font& font, std::string_view text, float size, TextAlign align);
} // namespace isle
