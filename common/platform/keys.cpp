// Letter positions on the PC keyboard: the scan code of each letter key, used for Alt keys;
// and the key a typed Unicode character stands for.
#include "common/platform/keys.h"

#include <cctype>

#include "common/platform/cp437.h"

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

Key typed_character_key(char32_t cp) {
    const bool control = cp < 32 || (cp >= 0x7F && cp < 0xA0);
    if (control || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return Key{};
    // Codes below 32 would act as control keys (the glyph of 8 is Backspace's code).
    const int cp437 = unicode_to_cp437(cp);
    if (cp437 >= 32) return Key{static_cast<std::uint8_t>(cp437), 0};
    return unicode_key(cp);
}

char alt_scan_letter(std::uint8_t scan_code) {
    for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == scan_code) return static_cast<char>('A' + i);
    return 0;
}

}  // namespace velmora
