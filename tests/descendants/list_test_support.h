// Helpers of the descendant list tests: options with changes, line ends and padding for
// expected bytes, the default code sets, and the key script of one list run.
#pragma once

#include <functional>
#include <string>

#include "common/options/options.h"
#include "tests/support/rig.h"

namespace velmora::test {

inline std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
inline std::string crlf(const std::string& text = {}) { return text + "\r\n"; }
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

inline std::string code_set(std::initializer_list<int> first) {
    std::string bytes;
    for (int b : first) bytes.push_back(static_cast<char>(b));
    bytes.resize(7, '\0');
    return bytes;
}
inline const std::string kComp = code_set({15});
inline const std::string kBoldOn = code_set({27, 69});
inline const std::string kBoldOff = code_set({27, 70});
inline const std::string kBar = "1  2  3  4  5  6  7  8  9  10 11 12 13 14";

inline void write_list_options(const std::string& dir, const std::function<void(OptionSettings&)>& change = {}) {
    OptionSettings settings = default_options(false);
    if (change) change(settings);
    write_file(dir + "/FOPTIONS.DT4", options_file_bytes(settings, ""));
}

// Start, F9 to the device (P printer, D screen, A and B disk), D, the default file name on
// disk, the starting person, each comma-separated answer ended with Enter (empty: the
// default), Enter at the printer's paper prompt, then S to stop.
inline std::string list_keys(char device, const std::string& person, const std::string& answers) {
    const int presses = device == 'D' ? 1 : device == 'A' ? 2 : device == 'B' ? 3 : 0;
    std::string keys = "{Enter}";
    for (int i = 0; i < presses; ++i) keys += "{F9}";
    keys += "D{Enter}";
    if (device == 'A' || device == 'B') keys += "{Enter}";
    keys += person + "{Enter}";
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = answers.find(',', start);
        keys += answers.substr(start, comma == std::string::npos ? std::string::npos : comma - start) + "{Enter}";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (device == 'P') keys += "{Enter}";
    return keys + "S{Enter}";
}

inline std::string disk_file(const ScratchDir& dir) { return read_file(dir.file("21DEC88.TXT")); }
inline std::string printer_file(const ScratchDir& dir) { return read_file(dir.file("LPT1.PRN")); }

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
