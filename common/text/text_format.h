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
// The text without its trailing blanks, in place. Names, places and dates are mostly
// padding, and this runs for most fields: eight blanks at a time from the end.
inline std::string_view rtrim_view(std::string_view text) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t end = text.size();
    while (end >= 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + end - 8, 8);
        if (chunk != kBlanks) break;
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}
std::string upper(std::string_view text);
char upper_char(char c);
inline bool is_blank(std::string_view text) { return rtrim_view(text).empty(); }
std::string repeat(char c, std::size_t count);

}  // namespace velmora
