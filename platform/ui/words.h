#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace isle {
// One text the screens show, by key; "{0}", "{1}" ... stand for the values filled in.
struct Word {
    std::string_view key;
    std::string_view text;
};

// The words of one language, from the table the content gives the engine
// (content/words_en.cpp is English; another language is another table with the same keys).
// A key the table lacks shows as itself, so a missing word is seen on screen, not hidden.
class Words {
public:
    void UseTable(std::span<const Word> table) { table_ = table; }
    std::span<const Word> Table() const { return table_; }
    std::string_view Get(std::string_view key) const;
    // The text with each "{n}" replaced by the n-th value.
    std::string Fill(std::string_view key, std::initializer_list<std::string_view> values) const;

private:
    std::span<const Word> table_;
};

// The pattern with each "{n}" replaced by the n-th value; a "{n}" past the values stays.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);
} // namespace isle
