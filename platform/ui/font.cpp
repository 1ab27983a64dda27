/*
 * Places baked glyphs in the atlas and answers glyph and kerning lookups from what it kept. Load
 * bakes a TrueType face and passes the result to LoadBaked, which reserves an atlas place per
 * glyph and queues MakeGlyph to fill it, either at once or when Find first asks for that glyph.
 * Find goes through the atlas pointer stored by LoadBaked, so the atlas must outlive the lookups.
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

namespace {
// White, with the field as alpha: the text shader reads the edge from alpha.
void MakeGlyph(const void* source, size_t index, std::vector<uint8_t>& rgba) {
    const BakedFontData& baked = *static_cast<const BakedFontData*>(source);
    const BakedGlyph& b = baked.glyphs[index];
    const size_t count = static_cast<size_t>(b.width) * b.height;
    std::vector<uint8_t> field(count);
    // LoadBaked checks this range against the fields before queuing the glyph; subspan does no
    // checking itself.
    UnpredictField(baked.fields.subspan(b.fieldOffset, count), b.width, b.height, field.data());
    rgba.assign(count * 4, 255);
    for (size_t i = 0; i < count; ++i)
        rgba[i * 4 + 3] = FieldByte(field[i]);
}
} // namespace

Font::Font() = default;
Font::~Font() = default;

bool Font::LoadBaked(const BakedFontData& baked, SpriteAtlas& atlas, bool makeWhenDrawn) {
    // A font loaded before may still have glyphs to make, from data that need not outlive it.
    if (atlas_)
        for (const auto& [codepoint, glyph] : glyphs_)
            atlas_->MakeNow(glyph.ticket);
    // Stays false through every early return below, even though glyphs placed before the failure
    // remain in the map.
    loaded_ = false;
    glyphs_.clear();
    atlas_ = &atlas;
    kerning_.assign(baked.kerning.begin(), baked.kerning.end());
    bakedSize_ = baked.pixelHeight;
    ascent_ = baked.ascent;
    descent_ = baked.descent;
    lineGap_ = baked.lineGap;
    distanceRange_ = baked.distanceRange;

    for (size_t i = 0; i < baked.glyphs.size(); ++i) {
        const BakedGlyph& b = baked.glyphs[i];
        Glyph g;
        g.advance = b.advance;
        const size_t count = static_cast<size_t>(b.width) * b.height;
        if (count > 0) {
            // Compared by subtraction so that offset plus count cannot wrap: with 1000 field
            // bytes, offset 900 and count 120, 120 > 100 refuses the font.
            if (b.fieldOffset > baked.fields.size() || count > baked.fields.size() - b.fieldOffset)
                return false;
            int x = 0, y = 0;
            if (!atlas.Allocate(b.width, b.height, x, y)) return false;
            g.ticket = atlas.BlitLater(x, y, b.width, b.height, MakeGlyph, &baked, i);
            if (!makeWhenDrawn) atlas.MakeNow(g.ticket);
            const SpriteRegion r = atlas.RegionOf(x, y, b.width, b.height);
            g.uvMin = r.uvMin;
            g.uvMax = r.uvMax;
            // Flips the baked box from y down to y up: top -30 and height 40 give min.y -10 and
            // max.y 30.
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
    // The baked font dies on return, so its glyphs must be made now: makeWhenDrawn stays false.
    return LoadBaked(baked->View(), atlas);
}

const Glyph* Font::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) it = glyphs_.find('?');
    if (it == glyphs_.end()) return nullptr;
    // Made when first looked up: what is measured or drawn is in the atlas by the time the
    // frame's atlas goes to the backend.
    atlas_->MakeNow(it->second.ticket);
    return &it->second;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    // Finds the first pair not ordered before the one asked for, which may be a different pair,
    // hence the equality test; relies on the table being sorted by KerningOrder.
    const auto it =
        std::lower_bound(kerning_.begin(), kerning_.end(), KerningPair{left, right, 0}, KerningOrder);
    return it != kerning_.end() && it->left == left && it->right == right ? it->advance : 0;
}
} // namespace isle
