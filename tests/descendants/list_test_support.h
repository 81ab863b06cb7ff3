// Helpers of the descendant list tests: the key script of one list run and the heading of a
// printed page; the general helpers come from tests/support/report_helpers.h.
#pragma once

#include <string>

#include "tests/support/report_helpers.h"

namespace velmora::test {

inline const std::string kBar = "1  2  3  4  5  6  7  8  9  10 11 12 13 14";

// Start, F9 to the device (P printer, D screen, A and B disk), D, the default file name on
// disk, the starting person, each comma-separated answer ended with Enter (empty: the
// default), Enter at the printer's paper prompt, then S to stop.
inline std::string list_keys(char device, const std::string& person, const std::string& answers) {
    std::string keys = menu_keys(device, 'D') + file_name_keys(device) + person + "{Enter}" + answer_keys(answers);
    if (device == 'P') keys += "{Enter}";
    return keys + "S{Enter}";
}

// The heading of a printed page: starting person, related person (empty: none), the date
// when given, the page number, and the generation bar when shown.
inline std::string print_heading(const std::string& start, const std::string& related, const std::string& date,
                                 int page, bool bar = true) {
    std::string h = "DESCENDANTS OF: " + pad(start, 40) + "   ";
    if (!related.empty()) h += "AS RELATED TO:  " + pad(related, 40);
    h += date.empty() && !related.empty() ? blanks(11) : date;
    h += "   PAGE  " + std::to_string(page) + " \r\n\r\n\r\n";
    if (bar) h += kBar + "\r\n\r\n\r\n\r\n";
    return h;
}

}  // namespace velmora::test
