#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace isle {
// A font's glyphs as distance fields with their metrics and kerning, ready to be copied into
// an atlas: what the build makes from the TrueType face, so no start-up has to.

// A glyph's field is width x height bytes (rows top to bottom) at fieldOffset in the fields;
// left/top place its top-left corner in baked pixels from the pen, y down. Each byte is a
// step of the field (FieldByte makes it the byte drawn), stored as its difference from a
// guess made of its neighbours (PredictField), which packs into a much smaller download
// than the field itself.
struct BakedGlyph {
    uint32_t codepoint = 0;
    float advance = 0;
    int16_t left = 0, top = 0;
    uint16_t width = 0, height = 0;
    uint32_t fieldOffset = 0;
};

// Only pairs whose kerning is not zero, sorted by KerningOrder.
struct KerningPair {
    uint32_t left = 0, right = 0;
    float advance = 0;
};
inline bool KerningOrder(const KerningPair& a, const KerningPair& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
}

// A view of a baked font, as the build writes it into the program or BakedFont holds it.
struct BakedFontData {
    float pixelHeight = 0, ascent = 0, descent = 0, lineGap = 0, distanceRange = 1;
    std::span<const BakedGlyph> glyphs; // in the order they are placed in the atlas
    std::span<const uint8_t> fields;
    std::span<const KerningPair> kerning;
};

struct BakedFont {
    BakedFontData metrics; // its spans point into the vectors below once View() is called
    std::vector<BakedGlyph> glyphs;
    std::vector<uint8_t> fields;
    std::vector<KerningPair> kerning;

    BakedFontData View() const;
};

// The byte a baked field's step stands for.
uint8_t FieldByte(uint8_t step);
// Turns a field into its differences from the guess left + up - upper left, and back.
std::vector<uint8_t> PredictField(std::span<const uint8_t> field, int width, int height);
void UnpredictField(std::span<const uint8_t> differences, int width, int height, uint8_t* field);

// The code points the game writes with: Latin, digits and signs, and a few more.
std::vector<uint32_t> BakedCodepoints();

// Bakes the code points of a TrueType face; nothing when the bytes are not a font.
std::optional<BakedFont> BakeFont(std::span<const uint8_t> ttf, float pixelHeight = 40);

// The game's own face, baked when the game was built.
const BakedFontData& DefaultBakedFont();
} // namespace isle
