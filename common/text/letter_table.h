// Latin letters with one accent, for the character conversions of the GEDCOM bridge and of
// the field editor: to compose a letter and a mark, and to find a near letter.
#pragma once

namespace velmora {

struct AccentedLetter {
    char32_t letter;  // the precomposed letter
    char32_t base;    // the letter without the mark (perhaps still accented)
    char32_t mark;    // the combining mark
};

extern const AccentedLetter kAccentedLetters[];
extern const int kAccentedLetterCount;

}  // namespace velmora
