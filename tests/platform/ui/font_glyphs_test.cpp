/*
 * Loads the built-in font into two atlases, painted at once in one and put off by LoadBaked's
 * third argument in the other, and compares their pixels. A glyph put off is painted by Find, by
 * PaintNext or by asking for Pixels(), while PaintedPixels() shows the atlas as it stands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite_atlas.h"
#include "platform/ui/font.h"
#include "platform/ui/font_bake.h"

namespace isle {
namespace {
// The atlas bytes of a glyph's place.
std::vector<uint8_t> Area(const std::vector<uint8_t>& pixels, int size, const Glyph& g) {
    std::vector<uint8_t> out;
    // The uv corners are fractions of the atlas side; the added half rounds to the nearest pixel
    // where a plain cast could fall one short.
    const int x0 = static_cast<int>(g.uvMin.x * size + 0.5f), y0 = static_cast<int>(g.uvMin.y * size + 0.5f);
    const int x1 = static_cast<int>(g.uvMax.x * size + 0.5f), y1 = static_cast<int>(g.uvMax.y * size + 0.5f);
    for (int y = y0; y < y1; ++y)
        out.insert(out.end(), pixels.begin() + (static_cast<long>(y) * size + x0) * 4,
                   pixels.begin() + (static_cast<long>(y) * size + x1) * 4);
    return out;
}

TEST(Font, GlyphsMadeWhenFirstLookedUpEndUpAsMadeAtOnce) {
    SpriteAtlas atOnce(1024), later(1024);
    Font now, whenDrawn;
    ASSERT_TRUE(now.LoadBaked(DefaultBakedFont(), atOnce));
    ASSERT_TRUE(whenDrawn.LoadBaked(DefaultBakedFont(), later, true));
    // Both come from the font painted at once, so these lookups paint nothing in the other atlas.
    const Glyph A = *now.Find('A'), z = *now.Find('z');
    const std::vector<uint8_t> blank(Area(atOnce.Pixels(), 1024, A).size(), 0);
    ASSERT_NE(Area(atOnce.Pixels(), 1024, A), blank);
    EXPECT_EQ(Area(later.PaintedPixels(), 1024, A), blank) << "made before anyone looked it up";

    const Glyph* found = whenDrawn.Find('A');
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->uvMin, A.uvMin);
    EXPECT_EQ(found->min, A.min);
    EXPECT_EQ(found->advance, A.advance);
    EXPECT_EQ(Area(later.PaintedPixels(), 1024, A), Area(atOnce.Pixels(), 1024, A));
    // Looking up A must leave z unpainted.
    EXPECT_NE(Area(later.PaintedPixels(), 1024, z), Area(atOnce.Pixels(), 1024, z));

    // The rest come one at a time with the pictures, or all at once when every pixel is asked for.
    ASSERT_TRUE(later.PaintNext());
    // Nothing is looked up in this third font, so Pixels() alone has to paint it.
    SpriteAtlas rest(1024);
    Font restFont;
    ASSERT_TRUE(restFont.LoadBaked(DefaultBakedFont(), rest, true));
    while (later.PaintNext()) {
    }
    EXPECT_EQ(later.PaintedPixels(), atOnce.Pixels());
    EXPECT_EQ(rest.Pixels(), atOnce.Pixels());
}
} // namespace
} // namespace isle
