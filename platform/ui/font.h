#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace isle {
class SpriteAtlas;

// The TrueType face the game writes with. Natively and in the browser the same file is read
// from this path (the web build embeds it there).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads a whole font file; empty when it cannot be read.
std::vector<uint8_t> ReadFontFile(const char* path);

// A glyph as a distance field in the atlas, measured in pixels of the baked size, y up from
// the baseline.
struct Glyph {
    Vec2 uvMin, uvMax;
    Vec2 min, max;
    float advance = 0;
};

// Glyphs baked as distance fields, so one bake stays sharp from small labels to big counters.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Bakes Latin and Cyrillic letters, digits and signs into the atlas; false when the bytes
    // are not a font or the atlas is full.
    bool Load(std::vector<uint8_t> ttf, SpriteAtlas& atlas, float bakedPixelHeight = 40);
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
    struct Face;
    std::unique_ptr<Face> face_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    float bakedSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0, scale_ = 0, distanceRange_ = 1;
    bool loaded_ = false;
};
} // namespace isle
