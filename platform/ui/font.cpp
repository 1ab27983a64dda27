/*
 * Turns baked glyph data into atlas regions and answers lookups for text layout. Load bakes a
 * TrueType face and passes the result to LoadBaked, which restores each distance field, copies it
 * into the atlas and records where it landed. Find and Kerning then read only the font's own
 * copies, so the baked data may go away after loading.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/sprite_atlas.h"

namespace isle {
std::vector<uint8_t> ReadFontFile(const char* path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f) return bytes;
    uint8_t buffer[1 << 14];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

Font::Font() = default;
Font::~Font() = default;

bool Font::LoadBaked(const BakedFontData& baked, SpriteAtlas& atlas) {
    loaded_ = false;
    glyphs_.clear();
    kerning_.assign(baked.kerning.begin(), baked.kerning.end());
    bakedSize_ = baked.pixelHeight;
    ascent_ = baked.ascent;
    descent_ = baked.descent;
    lineGap_ = baked.lineGap;
    distanceRange_ = baked.distanceRange;

    std::vector<uint8_t> field, rgba;
    for (const BakedGlyph& b : baked.glyphs) {
        Glyph g;
        g.advance = b.advance;
        const size_t count = static_cast<size_t>(b.width) * b.height;
        if (count > 0) {
            // The offset is tested first so the unsigned subtraction cannot wrap; adding offset
            // and count instead could overflow.
            if (b.fieldOffset > baked.fields.size() || count > baked.fields.size() - b.fieldOffset)
                return false;
            int x = 0, y = 0;
            if (!atlas.Allocate(b.width, b.height, x, y)) return false;
            // White, with the field as alpha: the text shader reads the edge from alpha.
            rgba.assign(count * 4, 255);
            field.resize(count);
            UnpredictField(baked.fields.subspan(b.fieldOffset, count), b.width, b.height, field.data());
            for (size_t i = 0; i < count; ++i)
                rgba[i * 4 + 3] = field[i];
            atlas.Blit(x, y, b.width, b.height, rgba.data());
            const SpriteRegion r = atlas.RegionOf(x, y, b.width, b.height);
            g.uvMin = r.uvMin;
            g.uvMax = r.uvMax;
            // Flips from y down to y up: top -30 with height 40 gives min y -10 and max y 30.
            g.min = {static_cast<float>(b.left), static_cast<float>(-(b.top + b.height))};
            g.max = {static_cast<float>(b.left + b.width), static_cast<float>(-b.top)};
        }
        glyphs_[b.codepoint] = g;
    }
    // Find falls back to '?', so a font without it does not count as loaded.
    loaded_ = glyphs_.count('?') > 0;
    return loaded_;
}

bool Font::Load(const std::vector<uint8_t>& ttf, SpriteAtlas& atlas, float bakedPixelHeight) {
    const std::optional<BakedFont> baked = BakeFont(ttf, bakedPixelHeight);
    if (!baked) {
        loaded_ = false;
        glyphs_.clear();
        return false;
    }
    return LoadBaked(baked->View(), atlas);
}

const Glyph* Font::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    // The binary search relies on the pairs being sorted by KerningOrder, which ignores the
    // advance. It stops at the first pair not below the wanted one, which may be a different pair,
    // so both code points are compared again.
    const auto it =
        std::lower_bound(kerning_.begin(), kerning_.end(), KerningPair{left, right, 0}, KerningOrder);
    return it != kerning_.end() && it->left == left && it->right == right ? it->advance : 0;
}
} // namespace isle
