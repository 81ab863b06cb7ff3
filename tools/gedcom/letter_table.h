// Tables of letters for the character conversions of the GEDCOM bridge: Latin letters with
// one accent (to compose and to find a near letter), and letters of no single base.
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
