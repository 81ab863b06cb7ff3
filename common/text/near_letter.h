// The nearest PC text of a character code page 437 lacks (ń becomes n, Œ becomes OE), shared
// by the GEDCOM import and the field editor so that a name typed comes out as the import
// stored it.
#pragma once

#include <string>

namespace velmora {

// The CP437 text nearest to cp, or empty when nothing is near. For a character the PC set
// holds exactly the answer is empty too: ask unicode_to_cp437 first.
std::string near_cp437_text(char32_t cp);

}  // namespace velmora
