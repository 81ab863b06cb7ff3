// Letter positions on the PC keyboard: the scan code of each letter key, used for Alt keys.
#include "common/platform/keys.h"

#include <cctype>

namespace velmora {
namespace {
// Scan codes of A..Z.
constexpr std::uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

std::uint8_t alt_letter_scan(char letter) {
    const int up = std::toupper(static_cast<unsigned char>(letter));
    if (up < 'A' || up > 'Z') return 0;
    return kLetterScan[up - 'A'];
}

char alt_scan_letter(std::uint8_t scan_code) {
    for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == scan_code) return static_cast<char>('A' + i);
    return 0;
}

}  // namespace velmora
