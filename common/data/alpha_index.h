// The alpha index: entry n is the 10-character name key of person n, read in place from
// ALPHFILE.DT4 (mapped, so start-up touches none of its pages) and folded (letter_fold.h)
// only as the name search compares it.
#pragma once

#include <string_view>

namespace velmora {

// Every record number a code can reach fits.
constexpr int kAlphaIndexCapacity = 32767;

struct AlphaIndex {
    int entries = 0;         // keys 1..entries of the file
    bool too_large = false;  // the file holds more entries than fit; name search refused
};

extern AlphaIndex alpha_keys;

// Counts ALPHFILE.DT4 (already open) into alpha_keys, showing "Reading alpha index " at
// row 24, column 59 in blinking white when the file holds entries; the keys stay in the file.
void load_alpha_index();

// True when key n of the index, folded, equals folded_key (10 characters, already folded).
bool alpha_key_matches(int n, std::string_view folded_key);

}  // namespace velmora
