// The character type the terminal is drawn with. A machine whose environment names no
// locale (nothing set, or C or POSIX, as on a fresh minimal install) still has a UTF-8
// terminal today, so it gets C.UTF-8; a locale the environment names is taken as it is,
// and one that is not UTF-8 gets the plain-character fallback of the screen.
#pragma once

#include <functional>
#include <string>

namespace velmora {

// The LC_CTYPE name to ask setlocale for: "C.UTF-8" when the environment names no locale,
// else "" (the environment's own). lookup reads a variable, nullptr when unset.
std::string character_locale_name(const std::function<const char*(const char*)>& lookup);

// Sets LC_CTYPE by that rule (the environment's when C.UTF-8 is missing) and tells whether
// the character type in force is UTF-8.
bool use_character_locale();

}  // namespace velmora
