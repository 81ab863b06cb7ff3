// Helpers of the utilities tests: a distinctive options file, the attribute snapshots of
// the rig, and the records of an options file.
#pragma once

#include <string>
#include <vector>

#include "common/options/options.h"
#include "tests/support/rig.h"

namespace velmora::test {

inline std::string short_record(const std::string& bytes, int n) {
    return bytes.substr(static_cast<std::size_t>((n - 1) * 11), 11);
}

// Settings unlike the defaults in every group, so a test sees what changed and what stayed.
inline OptionSettings distinctive_settings() {
    OptionSettings s = default_options(false);
    s.FormF = 14;
    s.FormB = 4;
    s.DataF = 11;
    s.Date = 3;
    s.Comp = {1, 2, 3, 4, 5, 6, 7};
    s.Reg = {8, 9, 10, 11, 12, 13, 14};
    s.Bold = {21, 22, 23, 24, 25, 26, 27};
    s.Boff = {31, 32, 33, 34, 35, 36, 37};
    s.Grfsp = 24;
    s.Pause = 1;
    s.Bcksp = 1;
    s.CR_LF = 2;
    s.Horz = 45;
    s.ShoGN = 0;
    s.opt_80orW = 2;
    s.EXTRA = 2;
    s.field_labels = {"Christen:", "Interred:", "    Misc:", "  Number:", "Profession:", " Divorce:"};
    s.printer_strings = {"27 64" + std::string(37, ' '), "18" + std::string(40, ' '), std::string(42, ' ')};
    return s;
}

// Attribute snapshots written by the rig's --attrs option, one per screen.
struct AttrScreen {
    std::vector<std::string> lines;  // 25 lines of 160 hex digits
    int attr(int row, int col) const {
        return std::stoi(lines[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>((col - 1) * 2), 2),
                         nullptr, 16);
    }
};

inline std::vector<AttrScreen> read_attr_screens(const std::string& path) {
    std::vector<AttrScreen> screens;
    std::string text = read_file(path);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.rfind("--- screen ", 0) == 0) screens.emplace_back();
        else if (!screens.empty()) screens.back().lines.push_back(line);
    }
    return screens;
}

}  // namespace velmora::test
