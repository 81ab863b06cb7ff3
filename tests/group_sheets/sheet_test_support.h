// Helpers of the group-sheet tests: key scripts for the dialogue and options with changes;
// the general report helpers (padding, line ends, code sets, devices, files, screen
// finders) come from tests/support/report_helpers.h.
#pragma once

#include <functional>
#include <string>

#include "common/options/options.h"
#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"

namespace velmora::test {

inline void write_options(const std::string& dir, const std::function<void(OptionSettings&)>& change) {
    OptionSettings settings = default_options(false);
    change(settings);
    write_file(dir + "/FOPTIONS.DT4", options_file_bytes(settings, ""));
}

// Each comma-separated answer is typed and ended with Enter; an empty one keeps the default.
inline std::string answer_keys(const std::string& answers) {
    std::string keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = answers.find(',', start);
        keys += answers.substr(start, comma == std::string::npos ? std::string::npos : comma - start) + "{Enter}";
        if (comma == std::string::npos) return keys;
        start = comma + 1;
    }
}

// Start, choose the device, the menu letter, the disk file name (default), the answers,
// then `selection` keys, then S to stop.
inline std::string sheet_keys(char kind, char device, const std::string& answers, const std::string& selection) {
    std::string keys = "{Enter}" + device_keys(device) + std::string(1, kind) + "{Enter}";
    if (device == 'A' || device == 'B') keys += "{Enter}";
    return keys + answer_keys(answers) + selection + "S{Enter}";
}

}  // namespace velmora::test
