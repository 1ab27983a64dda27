#include <gtest/gtest.h>

#include <set>

#include "content/words_en.h"
#include "platform/ui/font_bake.h"
#include "platform/ui/text_layout.h"

namespace isle::content {
namespace {
// The font bakes only the letters the game draws: a word with one it lacks would show a '?'.
TEST(WordsBaked, EveryLetterOfEveryWordIsInTheBuiltFont) {
    std::set<uint32_t> baked;
    for (const BakedGlyph& g : DefaultBakedFont().glyphs)
        baked.insert(g.codepoint);
    for (const Word& word : EnglishWords())
        for (uint32_t cp : DecodeUtf8(word.text))
            if (cp != '\n') EXPECT_TRUE(baked.count(cp)) << word.key << " needs U+" << std::hex << cp;
}
} // namespace
} // namespace isle::content
