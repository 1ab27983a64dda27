/*
 * Checks that the English word table is well formed and that values are filled into patterns
 * correctly. The pattern cases call FillIn directly with small made-up strings; the last lines go
 * through a Words object holding the real table, so that lookup by key and filling are tried
 * together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/words_en.h"
#include "platform/ui/words.h"

namespace isle::content {
namespace {
TEST(Words, EachKeyOnceEachTextSaysSomethingAndFillsInItsValuesInOrder) {
    std::set<std::string_view> keys;
    for (const Word& word : EnglishWords()) {
        EXPECT_TRUE(keys.insert(word.key).second) << "twice: " << word.key;
        EXPECT_NE(word.text.find_first_not_of(" \n{}0123456789"), std::string_view::npos)
            << word.key << " has no words of its own";
        // Values go in as {0}, {1} ... with none left out.
        for (char n = '0'; n <= '9'; ++n)
            if (word.text.find(std::string{'{', n, '}'}) == std::string_view::npos)
                EXPECT_EQ(word.text.find(std::string{'{', static_cast<char>(n + 1), '}'}),
                          std::string_view::npos)
                    << word.key;
    }

    // A slot with no value stays as written, as {1} does when one value is given, and braces
    // without a number are plain text.
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* filled;
    } cases[] = {
        {"WAVE {0} COMPLETE", {"3"}, "WAVE 3 COMPLETE"},
        {"{1} of {0}", {"8", "3"}, "3 of 8"},
        {"{0}{0}", {"ab"}, "abab"},
        {"left {0} and {1}", {"x"}, "left x and {1}"},
        {"braces {x} {", {"1"}, "braces {x} {"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillIn(c.pattern, c.values), c.filled) << c.pattern;

    Words words;
    words.UseTable(EnglishWords());
    EXPECT_EQ(words.Fill("settings.version", {"1.2.3"}), "Islekeep 1.2.3");
    EXPECT_EQ(words.Get("no.such.key"), "no.such.key") << "a missing word shows as its key";
}

} // namespace
} // namespace isle::content
