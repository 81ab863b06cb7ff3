// Text helpers every screen and report uses: the number format, the numeric value of an
// answer, padding and cutting to a field width, capitals and trimming.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace velmora {

// A number as the system writes it into text: a leading blank (or "-"), the digits and one
// trailing blank: 7 -> " 7 ", -3 -> "-3 ".
std::string number_text(long value);

// The numeric value of an answer: blanks are ignored, reading stops at the first character
// that cannot continue a number, no digits give 0. Accepts a sign, a decimal point and an
// exponent like the system's number reader ("12ab" -> 12, " 1 5" -> 15, "abc" -> 0).
double numeric_value(std::string_view text);
// numeric_value rounded to the nearest whole number (an exact half to the even one) and
// clamped to the 16-bit range.
int integer_value(std::string_view text);

// Pads with blanks or cuts to exactly width characters.
std::string fit_width(std::string_view text, std::size_t width);
std::string rtrim(std::string_view text);
// The text without its trailing blanks, in place.
std::string_view rtrim_view(std::string_view text);
std::string upper(std::string_view text);
char upper_char(char c);
// Fields are often 15 to 78 blanks and this runs for most of them: eight bytes at a time.
inline bool is_blank(std::string_view text) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + i, 8);
        if (chunk != kBlanks) return false;
    }
    for (; i < text.size(); ++i)
        if (text[i] != ' ') return false;
    return true;
}
std::string repeat(char c, std::size_t count);

}  // namespace velmora
