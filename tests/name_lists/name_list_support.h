// Helpers of the name-list and word-search tests: the keys that reach menu letter N or W on
// a device, and the expected lines of the lists.
#pragma once

#include <functional>
#include <string>

#include "common/options/options.h"
#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"

namespace velmora::test {

// The default options with changes, written to dir.
inline void write_options(const std::string& dir, const std::function<void(OptionSettings&)>& change) {
    OptionSettings settings = default_options(false);
    change(settings);
    write_file(dir + "/FOPTIONS.DT4", options_file_bytes(settings, ""));
}

// Start, the device and the menu letter.
inline std::string menu_keys(char device, char letter) {
    return "{Enter}" + device_keys(device) + std::string(1, letter) + "{Enter}";
}
// Enter at the file-name question of disk devices (taking the default name), else nothing.
inline std::string file_name_keys(char device) { return device == 'A' || device == 'B' ? "{Enter}" : ""; }

// The first screen for which pred holds, or null.
inline const Screen* first_screen(const RigRun& run, const std::function<bool(const Screen&)>& pred) {
    for (const Screen& s : run.screens)
        if (pred(s)) return &s;
    return nullptr;
}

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
