// Helpers of the name-list and word-search tests: the expected lines of the lists; the
// general helpers (keys to a menu letter on a device, options, screen finders) come from
// tests/support/report_helpers.h.
#pragma once

#include <string>

#include "tests/support/report_helpers.h"

namespace velmora::test {

// A number-order line: code number, the 40-character name and the 15-character birth date.
inline std::string number_line(int n, const std::string& name, const std::string& birth = "") {
    std::string code = std::to_string(n);
    return std::string(5 - code.size(), ' ') + code + "  " + pad(name, 40) + "  " + pad(birth, 15);
}

// The code number as the fixture builder stores it: right-aligned in five characters.
inline std::string code5(int n) {
    const std::string digits = std::to_string(n);
    return std::string(5 - digits.size(), ' ') + digits;
}

}  // namespace velmora::test
