// Helpers of the group-sheet tests: the key script of a sheet run; the general helpers
// (padding, line ends, code sets, options, devices, answers, files, screen finders) come
// from tests/support/report_helpers.h.
#pragma once

#include <string>

#include "tests/support/report_helpers.h"

namespace velmora::test {

// Start, choose the device, the menu letter, the disk file name (default), the answers,
// then `selection` keys, then S to stop.
inline std::string sheet_keys(char kind, char device, const std::string& answers, const std::string& selection) {
    return menu_keys(device, kind) + file_name_keys(device) + answer_keys(answers) + selection + "S{Enter}";
}

}  // namespace velmora::test
