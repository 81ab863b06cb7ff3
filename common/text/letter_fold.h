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

}  // namespace velmora
