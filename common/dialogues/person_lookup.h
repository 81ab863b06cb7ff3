// Finding a person by a typed name: candidates from the alpha index are offered one at a
// time on rows 21 and 23 until the user accepts one (F1), goes on (Tab) or gives up (F7).
#pragma once

#include <string>

namespace velmora {

// The chosen person's record number, or 0 when nobody was chosen. Changes the person buffer.
int find_person_by_name(const std::string& typed);

}  // namespace velmora
