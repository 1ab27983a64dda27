/*
 * Follows text from bytes to placed glyphs: UTF-8 decoding, glyph lookup and kerning, line
 * measuring and layout, and the distance fields the glyphs are drawn from. The FontTest cases
 * share one font loaded from the font file, and those that compare or fill atlases make their own.
 * The same face is loaded from the file and from the data baked into the build, and the two must
 * agree. The fields' difference coding is checked as a round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/sprite_atlas.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"

namespace isle {
namespace {
TEST(DecodeUtf8, DecodesAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> expected;
    };
    // A broken sequence costs one U+FFFD, and decoding goes on at the byte that broke it. In E2 28
    // A1 the lead finds no continuation and is replaced, 28 is read afresh as '(', and A1 is a
    // stray continuation and is replaced too. The literal after \xFF is split because a hex escape
    // would swallow the b as another digit.
    const Case cases[] = {
        {"+5", {'+', '5'}},
        {"\xD0\x97\xD0\xB4", {0x417, 0x434}}, // "Зд"
        {"\xE2\x80\xA6!", {0x2026, '!'}},     // an ellipsis
        {"\xF0\x9F\x8D\x8E", {0x1F34E}},      // four bytes
        {"a\xFF"
         "b",
         {'a', 0xFFFD, 'b'}},                    // not a lead byte
        {"\xD0", {0xFFFD}},                      // cut short at the end
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}}, // a bad continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

// Baking is slow in debug builds: one font for the whole suite.
class FontTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the shared pair has to be static and
    // is freed only when the suite ends.
    static void SetUpTestSuite() {
        atlas = new SpriteAtlas(1024);
        font = new Font;
        font->Load(ReadFontFile(kDefaultFontPath), *atlas);
    }
    static void TearDownTestSuite() {
        delete font;
        delete atlas;
    }
    // A failed assertion here keeps the test's body from running, so a machine without the font
    // file gets this message instead of failures in lookups and layout.
    void SetUp() override { ASSERT_TRUE(font->Loaded()) << "fonts-dejavu-core is needed"; }
    static inline SpriteAtlas* atlas = nullptr;
    static inline Font* font = nullptr;
};

TEST_F(FontTest, RejectsBytesThatAreNoFont) {
    Font other;
    EXPECT_FALSE(other.Load({}, *atlas));
    // 4096 equal bytes are long enough to be read as a header but hold no font tables. A failed
    // Load must also leave the font unloaded.
    EXPECT_FALSE(other.Load(std::vector<uint8_t>(4096, 7), *atlas));
    EXPECT_FALSE(other.Loaded());
}

TEST_F(FontTest, BakesLatinAndSignsAndFallsBackToAQuestionMark) {
    // Find answers a code point that was not baked with the '?' glyph itself, so comparing
    // pointers tells a baked glyph from the fallback.
    for (uint32_t cp : {uint32_t{'0'}, uint32_t{'/'}, uint32_t{'+'}, 0xD7u, 0x2022u, 0x2026u, 0x2192u}) {
        const Glyph* g = font->Find(cp);
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->advance, 0);
        EXPECT_LT(g->uvMin.x, g->uvMax.x);
        EXPECT_NE(g, font->Find('?')) << cp;
    }
    // The Russian lines are only logged, never drawn: their letters are not baked, nor
    // signs no text uses.
    for (uint32_t cp : {0x4E2Du, 0x416u, 0x451u, uint32_t{'~'}})
        EXPECT_EQ(font->Find(cp), font->Find('?')) << cp;
}

TEST_F(FontTest, LinesScaleWithSizeAndDigitsShareOneWidth) {
    // Widths follow the size without rounding to whole pixels, or twice the size would not give
    // twice the width.
    const float small = MeasureLine(*font, "1234", 20), big = MeasureLine(*font, "1234", 40);
    EXPECT_NEAR(big, small * 2, 0.01f);
    EXPECT_NEAR(MeasureLine(*font, "11", 30), MeasureLine(*font, "88", 30), 0.01f); // counters do not wobble
    EXPECT_EQ(MeasureLine(*font, "", 30), 0);
}

TEST_F(FontTest, AlignmentPlacesLinesOnTheOrigin) {
    const float size = 36, width = MeasureLine(*font, "/10", size);
    auto span = [&](TextAlign a) {
        const auto quads = LayoutText(*font, "/10", size, a);
        float lo = 1e9f, hi = -1e9f;
        for (const GlyphQuad& q : quads) {
            lo = std::min(lo, q.min.x);
            hi = std::max(hi, q.max.x);
        }
        return std::pair{lo, hi};
    };
    const auto [leftLo, leftHi] = span(TextAlign::Left);
    const auto [centreLo, centreHi] = span(TextAlign::Center);
    const auto [rightLo, rightHi] = span(TextAlign::Right);
    // Left puts the origin at the line's start, Right at its end. The slack of 15% of the size,
    // 5.4 here, takes up the space beside the letters and the quads' margins.
    EXPECT_NEAR(leftLo, 0, size * 0.15f);
    EXPECT_NEAR(rightHi, 0, size * 0.15f);
    // The two ends add up to zero when the line lies evenly about the origin.
    EXPECT_NEAR(centreLo + centreHi, 0, size * 0.15f);
    // Alignment shifts the line and must not change its extent.
    EXPECT_NEAR(leftHi - leftLo, rightHi - rightLo, 1e-3f);
    // Glyph quads carry the distance field's margin beyond the letters' advance.
    EXPECT_LT(leftHi - leftLo, width + font->DistanceRange() * size / font->BakedSize() + 1);
}

TEST_F(FontTest, LinesStackDownwardsAroundTheMiddle) {
    const auto one = LayoutText(*font, "8", 40, TextAlign::Center);
    const auto two = LayoutText(*font, "8\n8", 40, TextAlign::Center);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR((one[0].min.y + one[0].max.y) * 0.5f, 0, 8); // a digit sits about on the middle
    EXPECT_GT(two[0].min.y, two[1].max.y - 1);               // the first line is above the second
    // With y growing upwards, the first line's top and the second line's bottom are the ends of
    // the block. Their sum is twice its middle, and so is the single digit's sum, so the two
    // should be close.
    EXPECT_NEAR(two[0].max.y + two[1].min.y, one[0].max.y + one[0].min.y, 8); // the block stays centred
}

// The font the build baked into the game is the face baked now: the same glyphs, metrics,
// kerning and atlas pixels.
TEST_F(FontTest, TheFontBakedAtBuildTimeIsTheFaceItself) {
    // Both start from an empty atlas; with glyphs already in one, places and pixels could not
    // match.
    SpriteAtlas built(1024), now(1024);
    Font fromBuild, fromFace;
    ASSERT_TRUE(fromBuild.LoadBaked(DefaultBakedFont(), built));
    ASSERT_TRUE(fromFace.Load(ReadFontFile(kDefaultFontPath), now));
    EXPECT_EQ(built.Pixels(), now.Pixels());
    EXPECT_EQ(fromBuild.LineHeight(), fromFace.LineHeight());
    EXPECT_EQ(fromBuild.DistanceRange(), fromFace.DistanceRange());
    const std::vector<uint32_t> cps = BakedCodepoints();
    for (uint32_t cp : cps) {
        const Glyph *a = fromBuild.Find(cp), *b = fromFace.Find(cp);
        // '?' is the fallback, so for it both pointers are the same.
        if (cp != '?') {
            ASSERT_NE(a, fromBuild.Find('?')) << cp << " is baked";
        }
        EXPECT_EQ(a->advance, b->advance) << cp;
        EXPECT_EQ(a->min, b->min) << cp;
        EXPECT_EQ(a->uvMax, b->uvMax) << cp;
    }
    // Two fonts that both lost their kerning would agree on zeros, so the pairs that do kern are
    // counted.
    int kerned = 0;
    for (uint32_t left : cps)
        for (uint32_t right : cps) {
            EXPECT_EQ(fromBuild.Kerning(left, right), fromFace.Kerning(left, right)) << left << " " << right;
            kerned += fromBuild.Kerning(left, right) != 0;
        }
    EXPECT_GT(kerned, 50);
    EXPECT_LT(fromBuild.Kerning('T', 'o'), 0); // "To" tucks in
    EXPECT_EQ(fromBuild.Kerning('T', 0x4E2D), 0);
}

// The field the build baked reaches the outline's 128 from the padding's 2, in steps of three.
TEST(BakedField, TheBuiltFieldsRunFromTheirPaddingPastTheOutline) {
    SpriteAtlas atlas(1024);
    Font font;
    ASSERT_TRUE(font.LoadBaked(DefaultBakedFont(), atlas));
    for (uint32_t cp : {uint32_t{'o'}, uint32_t{'W'}, 0x2192u}) {
        const Glyph& g = *font.Find(cp);
        const int x0 = static_cast<int>(g.uvMin.x * 1024 + 0.5f),
                  y0 = static_cast<int>(g.uvMin.y * 1024 + 0.5f);
        const int x1 = static_cast<int>(g.uvMax.x * 1024 + 0.5f),
                  y1 = static_cast<int>(g.uvMax.y * 1024 + 0.5f);
        // offStep counts pixels off the steps 2, 5, 8 and so on. The outline's 128 is 2 + 3 * 42
        // and lies on them; 129 would be counted.
        int lowest = 255, highest = 0, offStep = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Each pixel has four bytes and the field is in the last, alpha.
                const int alpha = atlas.Pixels()[(static_cast<size_t>(y) * 1024 + x) * 4 + 3];
                lowest = std::min(lowest, alpha);
                highest = std::max(highest, alpha);
                offStep += (alpha - 2) % 3 != 0;
            }
        EXPECT_EQ(lowest, 2) << cp;
        EXPECT_GT(highest, 160) << cp;
        EXPECT_EQ(offStep, 0) << cp;
    }
}

TEST(BakedField, DifferencesGiveBackTheFieldByteForByte) {
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {3, 9}}) {
        std::vector<uint8_t> field(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < field.size(); ++i)
            field[i] = static_cast<uint8_t>((i * 97 + 13) ^ (i >> 1)); // edges and wraps both ways
        const std::vector<uint8_t> differences = PredictField(field, w, h);
        // Filled with ones, so that decoding cannot lean on a target that was zeroed beforehand.
        std::vector<uint8_t> back(field.size(), 1);
        UnpredictField(differences, w, h, back.data());
        EXPECT_EQ(back, field) << w << "x" << h;
    }
}

TEST_F(FontTest, ABakedFontWhoseFieldsRunShortIsRefused) {
    const BakedFontData& real = DefaultBakedFont();
    BakedFontData cut = real;
    // Only the field bytes are halved. The rest of the data still describes the full set of
    // glyphs, so LoadBaked has to notice that the bytes run out.
    cut.fields = real.fields.first(real.fields.size() / 2);
    SpriteAtlas scratch(1024);
    Font other;
    EXPECT_FALSE(other.LoadBaked(cut, scratch));
    EXPECT_FALSE(other.Loaded());
}
} // namespace
} // namespace isle
