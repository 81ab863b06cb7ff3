// The helpers the test programs share: padding, blanks and line ends of expected lines (and
// files split back into rows), the default printer code sets, options with changes, key
// scripts (F9 presses to a device, a menu letter, the disk file name, comma-separated
// answers), the disk and printer files a run leaves, and screen finders; expect_bytes for
// comparing those files comes with them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/options/options.h"
#include "tests/support/byte_diff.h"
#include "tests/support/rig.h"

namespace velmora::test {

inline std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }
// A line ended with the default CR LF.
inline std::string crlf(const std::string& text = {}) { return text + "\r\n"; }
// The lines, each ended with CR LF.
inline std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += crlf(line);
    return bytes;
}
// The rows of a file split at CR LF (the text after the last CR LF is the last entry).
inline std::vector<std::string> rows_of(const std::string& bytes) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
        rows.push_back(bytes.substr(start, at - start));
        start = at + 2;
    }
    rows.push_back(bytes.substr(start));
    return rows;
}

// The default code sets: regular 18, compressed 15, bold 27 69, bold off 27 70, each
// followed by zeros to seven bytes.
inline std::string code_set(std::initializer_list<int> first) {
    std::string bytes;
    for (int b : first) bytes.push_back(static_cast<char>(b));
    bytes.resize(7, '\0');
    return bytes;
}
inline const std::string kReg = code_set({18});
inline const std::string kComp = code_set({15});
inline const std::string kBoldOn = code_set({27, 69});
inline const std::string kBoldOff = code_set({27, 70});

// The default options of a colour display (empty path) with changes, written to dir.
inline void write_options(const std::string& dir, const std::function<void(OptionSettings&)>& change = {}) {
    OptionSettings settings = default_options(false);
    if (change) change(settings);
    write_file(dir + "/FOPTIONS.DT4", options_file_bytes(settings, ""));
}

// F9 presses from the printer to a device: P printer, D screen, A disk with codes, B disk
// without codes.
inline std::string device_keys(char device) {
    const int presses = device == 'D' ? 1 : device == 'A' ? 2 : device == 'B' ? 3 : 0;
    std::string keys;
    for (int i = 0; i < presses; ++i) keys += "{F9}";
    return keys;
}
// Start, the device and the menu letter.
inline std::string menu_keys(char device, char letter) {
    return "{Enter}" + device_keys(device) + std::string(1, letter) + "{Enter}";
}
// Enter at the file-name question of disk devices (taking the default name), else nothing.
inline std::string file_name_keys(char device) { return device == 'A' || device == 'B' ? "{Enter}" : ""; }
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

// The first screen for which pred holds, or null.
inline const Screen* first_screen(const RigRun& run, const std::function<bool(const Screen&)>& pred) {
    for (const Screen& s : run.screens)
        if (pred(s)) return &s;
    return nullptr;
}
// The last screen for which pred holds, or null.
inline const Screen* find_screen(const RigRun& run, const std::function<bool(const Screen&)>& pred) {
    for (auto it = run.screens.rbegin(); it != run.screens.rend(); ++it)
        if (pred(*it)) return &*it;
    return nullptr;
}
// True when the screen shows text, also when it wrapped from one row to the next (texts
// written at the cursor behind a field often do).
inline bool shows(const Screen& screen, const std::string& text) {
    std::string rows;
    for (int r = 1; r <= 25; ++r) rows += screen.text(r, 1, 80);
    return rows.find(text) != std::string::npos;
}

// The disk file of a run dated 12-21-1988 with the default name, and the LPT1 printer file.
inline std::string disk_file(const ScratchDir& dir) { return read_file(dir.file("21DEC88.TXT")); }
inline std::string printer_file(const ScratchDir& dir) { return read_file(dir.file("LPT1.PRN")); }

}  // namespace velmora::test
