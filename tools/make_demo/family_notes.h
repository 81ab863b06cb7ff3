// The text of FAMILY.TXT, the family history that a message line of the sample names.
#pragma once

#include <span>

namespace velmora {

// One entry a line, without line ends; each at most 78 characters.
std::span<const char* const> family_notes();

}  // namespace velmora
