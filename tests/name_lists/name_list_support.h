// Helpers of the name-list and word-search tests: the expected lines of the lists and a
// family in a data path; the general helpers (keys to a menu letter on a device, options,
// screen finders) come from tests/support/report_helpers.h.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/report_helpers.h"
#include "tools/make_demo/family_builder.h"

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

// Options with the data path DATA\ and a family of one, John Smith, in dir/DATA.
inline void write_family_in_data_path(const ScratchDir& dir) {
    write_default_options(dir.path(), "DATA\\");
    FamilyBuilder f;
    f.person({.name = "John Smith"});
    std::filesystem::create_directory(dir.file("DATA"));
    f.write(dir.file("DATA"));
}

}  // namespace velmora::test
