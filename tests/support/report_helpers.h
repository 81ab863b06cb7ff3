// General helpers of the report tests: padding and line ends of expected lines, the default
// printer code sets, the F9 presses to a device, the disk and printer files a run leaves,
// and screen finders.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "tests/support/rig.h"

namespace velmora::test {

inline std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
// A line ended with the default CR LF.
inline std::string crlf(const std::string& text = {}) { return text + "\r\n"; }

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

// F9 presses from the printer to a device: P printer, D screen, A disk with codes, B disk
// without codes.
inline std::string device_keys(char device) {
    const int presses = device == 'D' ? 1 : device == 'A' ? 2 : device == 'B' ? 3 : 0;
    std::string keys;
    for (int i = 0; i < presses; ++i) keys += "{F9}";
    return keys;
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
