// The alpha index in memory: entry n is the 10-character name key of person n, folded
// (letter_fold.h) as the name search compares it.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// Every record number a code can reach fits.
constexpr int kAlphaIndexCapacity = 32767;

struct AlphaIndex {
    std::vector<std::string> keys;  // folded keys[n] for n = 1..alpha_count-1; keys[0] unused
    bool too_large = false;         // the file holds more entries than fit; name search refused
};

extern AlphaIndex alpha_keys;

// Reads ALPHFILE.DT4 (already open) into alpha_keys, showing "Reading alpha index " at
// row 24, column 59 in blinking white when the file holds entries.
void load_alpha_index();

}  // namespace velmora
