// Helpers of the utilities tests: a distinctive options file.
#pragma once

#include <string>
#include <vector>

#include "common/options/options.h"
#include "common/text/text_format.h"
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

// An options file whose labels another program stored with 10 and 11 characters (the
// programs use 9 of labels 1-4 and the married label).
inline std::string options_with_long_labels() {
    std::string bytes = options_file_bytes(distinctive_settings(), "C:\\FAMILY\\");
    const char* const labels[6] = {"Christened:", "Interred at", "    Misc:  ", "Number:  10", "Profession:", "Separated:"};
    for (int i = 0; i < 6; ++i) bytes.replace(static_cast<std::size_t>(594 + i * 22 + 6), 11, fit_width(labels[i], 11));
    return bytes;
}

}  // namespace velmora::test
