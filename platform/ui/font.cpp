#include "platform/ui/font.h"

#include <cstdio>
#include <cstring>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "platform/render/sprite_atlas.h"

namespace isle {
namespace {
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;

std::vector<uint32_t> BakedCodepoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; ++c)
        cps.push_back(c);
    for (uint32_t c = 0x410; c <= 0x44F; ++c)
        cps.push_back(c);
    for (uint32_t c : {0x401u, 0x451u, 0xD7u, 0x2022u, 0x2026u})
        cps.push_back(c);
    return cps;
}
} // namespace

struct Font::Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
};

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

bool Font::Load(std::vector<uint8_t> ttf, SpriteAtlas& atlas, float bakedPixelHeight) {
    loaded_ = false;
    glyphs_.clear();
    if (ttf.size() < 12) return false;
    auto face = std::make_unique<Face>();
    face->bytes = std::move(ttf);
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) return false;

    bakedSize_ = bakedPixelHeight;
    scale_ = stbtt_ScaleForPixelHeight(&face->info, bakedPixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    ascent_ = ascent * scale_;
    descent_ = descent * scale_;
    lineGap_ = gap * scale_;
    const float pixelDistScale = static_cast<float>(kOnEdge) / kPadding;
    distanceRange_ = 255.0f / pixelDistScale;

    std::vector<uint8_t> rgba;
    for (uint32_t cp : BakedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp));
        if (index == 0 && cp != ' ') continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
        Glyph g;
        g.advance = advance * scale_;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, scale_, index, kPadding, kOnEdge, pixelDistScale,
                                               &w, &h, &xoff, &yoff);
        if (sdf && w > 0 && h > 0) {
            int x = 0, y = 0;
            if (!atlas.Allocate(w, h, x, y)) {
                stbtt_FreeSDF(sdf, nullptr);
                return false;
            }
            rgba.assign(static_cast<size_t>(w) * h * 4, 255);
            for (int i = 0; i < w * h; ++i)
                rgba[static_cast<size_t>(i) * 4 + 3] = sdf[i];
            atlas.Blit(x, y, w, h, rgba.data());
            const SpriteRegion r = atlas.RegionOf(x, y, w, h);
            g.uvMin = r.uvMin;
            g.uvMax = r.uvMax;
            g.min = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
            g.max = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        glyphs_[cp] = g;
    }
    face_ = std::move(face);
    loaded_ = glyphs_.count('?') > 0;
    return loaded_;
}

const Glyph* Font::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    if (!face_) return 0;
    return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right)) *
           scale_;
}
} // namespace isle
