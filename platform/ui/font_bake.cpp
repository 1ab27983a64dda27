#include "platform/ui/font_bake.h"

#include <algorithm>
#include <map>
#include <string_view>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace isle {
namespace {
// Pixels of field around each glyph, and the byte value on its outline. The field falls to
// 0 at the padding's edge: the text audit finds the letters' ink that far inside the quads.
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;

// The field in steps of three bytes from the outline's 128 (an eighth of a pixel): finer
// than any text shows, and the differences pack a quarter smaller. Kept as the step's number
// (FieldByte gives the byte back), whose differences pack smaller still.
constexpr int kStep = 3, kLowest = 2, kSteps = (254 - kLowest) / kStep;
void CoarsenField(uint8_t* field, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const int away = field[i] - kOnEdge;
        const int steps = (away + (away < 0 ? -kStep / 2 : kStep / 2)) / kStep;
        field[i] = static_cast<uint8_t>(std::clamp((kOnEdge - kLowest) / kStep + steps, 0, kSteps));
    }
}
} // namespace

uint8_t FieldByte(uint8_t step) {
    return static_cast<uint8_t>(kLowest + kStep * std::min<int>(step, kSteps));
}

namespace {
// Neighbours outside the field count as 0. Left 200, up 210 and corner 190 guess 220; 250, 250 and
// 200 give 300, clamped to 255.
uint8_t Guess(const uint8_t* field, int width, int x, int y) {
    const int left = x > 0 ? field[y * width + x - 1] : 0, up = y > 0 ? field[(y - 1) * width + x] : 0,
              corner = x > 0 && y > 0 ? field[(y - 1) * width + x - 1] : 0;
    return static_cast<uint8_t>(std::clamp(left + up - corner, 0, 255));
}
} // namespace

// Differences wrap modulo 256, so nothing is lost: byte 10 with guess 12 is stored as 254, and 254
// + 12 = 266 wraps back to 10.
std::vector<uint8_t> PredictField(std::span<const uint8_t> field, int width, int height) {
    std::vector<uint8_t> differences(field.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differences[y * width + x] =
                static_cast<uint8_t>(field[y * width + x] - Guess(field.data(), width, x, y));
    return differences;
}

// Must run row by row, left to right, because Guess reads the bytes already restored in the
// output.
void UnpredictField(std::span<const uint8_t> differences, int width, int height, uint8_t* field) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            field[y * width + x] =
                static_cast<uint8_t>(differences[y * width + x] + Guess(field, width, x, y));
}

// The spans borrow this font's vectors, so the view is valid only while the font lives and its
// vectors are unchanged.
BakedFontData BakedFont::View() const {
    BakedFontData view = metrics;
    view.glyphs = glyphs;
    view.fields = fields;
    view.kerning = kerning;
    return view;
}

std::vector<uint32_t> BakedCodepoints() {
    std::vector<uint32_t> cps;
    // Signs no text of the game uses are left out, each a few hundred bytes of download
    // ('_' stays: a word missing from the table shows as its key). No Cyrillic: the Russian
    // lines only go to the log, and their letters were a third of the font. A letter not
    // baked is drawn as '?'.
    constexpr std::string_view kNeverDrawn = "#$;<=>@[\\]^`|~";
    for (uint32_t c = 32; c < 127; ++c)
        if (kNeverDrawn.find(static_cast<char>(c)) == std::string_view::npos) cps.push_back(c);
    for (uint32_t c : {0xD7u, 0x2022u, 0x2026u, 0x2192u})
        cps.push_back(c);
    return cps;
}

std::optional<BakedFont> BakeFont(std::span<const uint8_t> ttf, float pixelHeight) {
    if (ttf.size() < 12) return std::nullopt;
    stbtt_fontinfo info{};
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) return std::nullopt;

    BakedFont font;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float pixelDistScale = static_cast<float>(kOnEdge) / kPadding;
    font.metrics = {.pixelHeight = pixelHeight,
                    .ascent = ascent * scale,
                    .descent = descent * scale,
                    .lineGap = gap * scale,
                    .distanceRange = 255.0f / pixelDistScale};

    std::map<std::pair<int, std::vector<uint8_t>>, uint32_t> fieldsMade; // (width, differences): where
    for (uint32_t cp : BakedCodepoints()) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (index == 0 && cp != ' ') continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        BakedGlyph g;
        g.codepoint = cp;
        g.advance = advance * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, pixelDistScale, &w, &h, &xoff, &yoff);
        if (sdf && w > 0 && h > 0) {
            g.left = static_cast<int16_t>(xoff);
            g.top = static_cast<int16_t>(yoff);
            g.width = static_cast<uint16_t>(w);
            g.height = static_cast<uint16_t>(h);
            CoarsenField(sdf, static_cast<size_t>(w) * h);
            std::vector<uint8_t> differences = PredictField({sdf, static_cast<size_t>(w) * h}, w, h);
            // Glyphs drawn alike share one field.
            auto [twin, first] = fieldsMade.try_emplace({w, std::move(differences)}, font.fields.size());
            const std::vector<uint8_t>& field = twin->first.second;
            if (first) font.fields.insert(font.fields.end(), field.begin(), field.end());
            g.fieldOffset = twin->second;
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        font.glyphs.push_back(g);
    }
    for (const BakedGlyph& left : font.glyphs)
        for (const BakedGlyph& right : font.glyphs)
            if (const int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left.codepoint),
                                                            static_cast<int>(right.codepoint)))
                font.kerning.push_back({left.codepoint, right.codepoint, k * scale});
    std::sort(font.kerning.begin(), font.kerning.end(), KerningOrder);
    return font;
}
} // namespace isle
