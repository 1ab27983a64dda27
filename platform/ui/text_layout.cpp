/*
 * Decodes UTF-8 into code points and turns them into positioned glyph quads, using the font's
 * advances and kerning. LayoutText splits the code points at newlines, measures each line to find
 * where it starts, then walks it again to emit quads. The overloads that return by value wrap
 * those that fill the caller's buffers. Sizes become scales by dividing by the font's baked size,
 * and only once the font is known to be loaded.
 */
#include "platform/ui/text_layout.h"

#include "platform/ui/font.h"

namespace isle {
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    // Each pass pushes one code point and consumes at least one byte, so the byte count is an
    // upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes follow: 0xC3 starts with 110, so one does.
        // A stray continuation byte such as 0x80 matches no pattern and gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        // The mask keeps the lead byte's payload: for 0xC3 0xA9 it is 0x1F, leaving 3, and the
        // loop then makes 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = ok ? (extra == 0 ? c : c & (0x3Fu >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character inside a broken sequence survives: E2
            // 82 41 gives two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

namespace {
float MeasureCodepoints(const Font& font, const std::vector<uint32_t>& cps, size_t begin, size_t end,
                        float scale) {
    float width = 0;
    for (size_t i = begin; i < end; ++i) {
        if (const Glyph* g = font.Find(cps[i])) width += g->advance * scale;
        if (i + 1 < end) width += font.Kerning(cps[i], cps[i + 1]) * scale;
    }
    return width;
}
} // namespace

float MeasureLine(const Font& font, std::string_view line, float size) {
    if (!font.Loaded()) return 0;
    const auto cps = DecodeUtf8(line);
    return MeasureCodepoints(font, cps, 0, cps.size(), size / font.BakedSize());
}

std::vector<GlyphQuad> LayoutText(const Font& font, std::string_view text, float size, TextAlign align) {
    TextLayoutScratch scratch;
    LayoutText(font, text, size, align, scratch);
    // A member is not moved implicitly on return, so without std::move the quads would be copied.
    return std::move(scratch.quads);
}

const std::vector<GlyphQuad>& LayoutText(const Font& font, std::string_view text, float size, TextAlign align,
                                         TextLayoutScratch& scratch) {
    std::vector<GlyphQuad>& quads = scratch.quads;
    quads.clear();
    if (!font.Loaded() || size <= 0) return quads;
    const float scale = size / font.BakedSize();
    std::vector<uint32_t>& cps = scratch.codepoints;
    DecodeUtf8(text, cps);
    std::vector<std::pair<size_t, size_t>>& lines = scratch.lines;
    lines.clear();
    size_t start = 0;
    // Running one step past the end closes the last line. "a\n" gives (0, 1) and the empty (2, 2),
    // and empty text still gives one line, so lines.size() - 1 below cannot wrap around.
    for (size_t i = 0; i <= cps.size(); ++i)
        if (i == cps.size() || cps[i] == '\n') {
            lines.emplace_back(start, i);
            start = i + 1;
        }
    const float lineHeight = font.LineHeight() * scale;
    const float ascent = font.Ascent() * scale, descent = font.Descent() * scale;
    // The first line's ascent-to-descent box and every further line make the block.
    const float blockHeight = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
    // With ascent 30, descent -10 and line height 50, two lines make a block of 90: the baselines
    // fall at 15 and -35, and the block spans 45 to -45.
    float baseline = blockHeight * 0.5f - ascent;
    for (auto [begin, end] : lines) {
        const float width = MeasureCodepoints(font, cps, begin, end, scale);
        float x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -width * 0.5f : -width;
        for (size_t i = begin; i < end; ++i) {
            const Glyph* g = font.Find(cps[i]);
            if (!g) continue;
            // A glyph with an empty box gets no quad but still advances x.
            if (g->max.x > g->min.x)
                quads.push_back({Vec2{x, baseline} + g->min * scale, Vec2{x, baseline} + g->max * scale,
                                 g->uvMin, g->uvMax});
            x += g->advance * scale;
            if (i + 1 < end) x += font.Kerning(cps[i], cps[i + 1]) * scale;
        }
        baseline -= lineHeight;
    }
    return quads;
}
} // namespace isle
