/*
 * Turns each entry of the English word table into a regular expression, plays the game to a series
 * of moments and matches the texts in each dump against those expressions. The set of texts
 * already seen is shared by all the moments, so a text is judged only where it first turns up.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/words_en.h"
#include "tests/support/game_run.h"

namespace isle::content {
namespace {
// What the screens print at the moments that show most of them, each one found in the table
// (values filled in); a text of figures alone (counts, prices, times) needs no words.
TEST(ScreenWords, EveryTextTheScreensDrawComesFromTheTable) {
    std::vector<std::regex> patterns;
    for (const Word& word : EnglishWords()) {
        std::string pattern;
        for (size_t i = 0; i < word.text.size(); ++i) {
            const char c = word.text[i];
            if (c == '{' && i + 2 < word.text.size() &&
                std::isdigit(static_cast<unsigned char>(word.text[i + 1])) && word.text[i + 2] == '}') {
                // A placeholder stands for one or more characters: "{0} of {1}" becomes "(.+?) of
                // (.+?)". Only a single digit between braces counts as one.
                pattern += "(.+?)";
                // Together with the loop's own step this passes all three characters of the
                // placeholder.
                i += 2;
            } else if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
                // Escaped, so that a full stop or question mark in a word matches only itself.
                pattern += std::string("\\") + c;
            } else {
                pattern += c;
            }
        }
        patterns.emplace_back(pattern);
    }
    // Lets through texts such as "x3", "1.5K" or "0:45", and the empty text.
    const std::regex figures(R"(^[\s0-9+\-/:.,%xKMBT]*$)");

    testing::TempFolder temp;
    {
        std::ofstream(temp / "settings.txt") << "1.5 tap 416 1208\n";
        std::ofstream(temp / "start-over.txt") << "1.5 tap 416 1208\n2.0 tap 360 660\n";
    }
    const struct {
        const char* moment;
        std::string args;
    } moments[] = {
        {"the start", "--seconds 3"},
        {"the settings", "--seconds 2 --input " + (temp / "settings.txt")},
        {"starting over", "--seconds 3 --input " + (temp / "start-over.txt")},
        {"the shop", "--seconds 7.5 --input " + std::string(ISLE_SOURCE_DIR) + "/scripts/screens/shop.txt"},
        {"a lost wave", "--seconds 45 --call-wave 2"},
        {"the countdown", "--seconds 60 --bot"},
        {"the war", "--seconds 70 --bot"},
        {"a won wave", "--seconds 76 --bot"},
        {"the buildings", "--seconds 200 --bot"},
        {"the walls", "--seconds 500 --bot"},
    };
    std::set<std::string> checked;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        // Each moment starts a new game; otherwise it would go on from the progress the one before
        // had saved.
        std::filesystem::remove_all(temp / "data");
        int status = -1;
        const nlohmann::json state = testing::RunTestModeGame(temp, "--seed 7 " + m.args, &status);
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(state.contains("ui"));
        for (const auto& drawn : state["ui"]) {
            const std::string text = drawn.value("text", "");
            // The insertion comes first, so figures are counted in the set too, though they are
            // not looked up.
            if (!checked.insert(text).second || std::regex_match(text, figures)) continue;
            bool found = false;
            for (const std::regex& p : patterns)
                found = found || std::regex_match(text, p);
            EXPECT_TRUE(found) << "not from the table: \"" << text << "\"";
        }
    }
    // Guards against empty lists, with which the loops above would pass without checking anything.
    EXPECT_GT(checked.size(), 10u) << "the moments drew the screens' texts";
}
} // namespace
} // namespace isle::content
