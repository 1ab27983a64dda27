#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/font_bake.h"

namespace isle {
class SpriteAtlas;

// The TrueType face the game writes with; the build bakes it (DefaultBakedFont), tests and
// tools read it from here.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads a whole font file; empty when it cannot be read.
std::vector<uint8_t> ReadFontFile(const char* path);

// A glyph as a distance field in the atlas, measured in pixels of the baked size, y up from
// the baseline.
struct Glyph {
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    Vec2 min{0, 0}, max{0, 0}; // zero for a glyph with nothing to draw (a space)
    float advance = 0;
    int ticket = -1; // its field's place in the atlas while it waits to be made
};

// Glyphs baked as distance fields, so one bake stays sharp from small labels to big counters.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Copies a baked font's glyphs into the atlas; false when '?' is missing or the atlas is full.
    // makeWhenDrawn: each glyph's place is taken now and its field made the first time it is
    // looked up (or when the atlas paints what waits), so `baked` must outlive the atlas (the
    // build's own font does); glyphs never drawn (the Cyrillic ones) cost a first browser
    // visit nothing before its first frame.
    bool LoadBaked(const BakedFontData& baked, SpriteAtlas& atlas, bool makeWhenDrawn = false);
    // Bakes the letters, digits and signs of a TrueType face (BakedCodepoints) and loads them;
    // false when the bytes are not a font or the atlas is full.
    bool Load(const std::vector<uint8_t>& ttf, SpriteAtlas& atlas, float bakedPixelHeight = 40);
    bool Loaded() const { return loaded_; }

    // The glyph of a code point, or of '?' when it was not baked.
    const Glyph* Find(uint32_t codepoint) const;
    // In baked pixels.
    float BakedSize() const { return bakedSize_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    float Kerning(uint32_t left, uint32_t right) const;
    // How many baked pixels the distance field spans from 0 to 1.
    float DistanceRange() const { return distanceRange_; }

private:
    std::unordered_map<uint32_t, Glyph> glyphs_;
    const SpriteAtlas* atlas_ = nullptr;
    std::vector<KerningPair> kerning_;
    float bakedSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0, distanceRange_ = 1;
    bool loaded_ = false;
};
} // namespace isle
