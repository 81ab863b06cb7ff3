// The one order of letters that the name search, the word search and velmora-sort share:
// a to z as A to Z, and each accented letter of code page 437 as its plain capital. Every
// other code (the currency signs 155-158 among them) keeps its own value.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

// Code -> folded code, for all 256 codes.
extern const std::array<unsigned char, 256> kLetterFold;

inline char fold_letter(char c) { return static_cast<char>(kLetterFold[static_cast<unsigned char>(c)]); }
// Writes text.size() folded bytes to out; eight at a time where no byte is above 127.
void fold_into(std::string_view text, char* out);
std::string folded(std::string_view text);

// A folded text to find in text not yet folded. Where it holds a byte that nothing else folds
// to (a digit, a sign, a blank), only the places of that byte are looked at and folded around;
// a text of letters alone folds the whole text first, as a letter has two or more codes.
class FoldedNeedle {
public:
    explicit FoldedNeedle(std::string_view folded_text);
    // Where the folded text first lies in text folded, from `from` on, or npos.
    std::size_t find_in(std::string_view text, std::size_t from = 0) const;
    // Whether finding it looks at the places of one byte only (no whole text folded).
    bool anchored() const { return m_anchor != std::string_view::npos; }

private:
    std::string m_folded;
    std::size_t m_anchor = std::string_view::npos;  // the index of that byte in the text
};

}  // namespace velmora
