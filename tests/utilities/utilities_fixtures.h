// Helpers of the utilities tests: a distinctive options file.
#pragma once

#include <string>
#include <vector>

#include "common/options/options.h"
#include "tests/support/rig.h"

namespace velmora::test {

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

}  // namespace velmora::test
