// Two-character record references. Value = (c1 - 32) x 222 + (c2 - 32); two blanks mean no
// reference. Record numbers are signed 16-bit, at most 32767.
#pragma once

#include <string>

namespace velmora {

struct RecordCode {
    char c1 = ' ';
    char c2 = ' ';

    bool blank() const { return c1 == ' ' && c2 == ' '; }
    std::string text() const { return std::string{c1, c2}; }
    bool operator==(const RecordCode&) const = default;
};

constexpr RecordCode kNoRecord{' ', ' '};

inline int decode_record_code(RecordCode code) {
    return static_cast<unsigned char>(code.c1) * 222 + static_cast<unsigned char>(code.c2) - 7136;
}
// The code of record n >= 1. hi = (n - 111) / 222 rounded with exact halves to even, so an
// exact multiple 222k gives (k, 0) for even k and (k - 1, 222) for odd k; both decode to n.
RecordCode encode_record_code(int n);

}  // namespace velmora
