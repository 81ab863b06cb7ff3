// Text helpers every screen and report uses: the number format, the numeric value of an
// answer, padding and cutting to a field width, capitals and trimming.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace velmora {

// A number as the system writes it into text: a leading blank (or "-"), the digits and one
// trailing blank: 7 -> " 7 ", -3 -> "-3 ".
std::string number_text(long value);
// The same text held in place, for a number shown for every record (no string made).
struct NumberText {
    char text[24]{};
    std::size_t from = sizeof text;
    std::string_view view() const { return {text + from, sizeof text - from}; }
};
NumberText number_text_in_place(long value);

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
// padding, and this runs for most fields: eight blanks at a time from the end, and in the
// first eight that are not all blanks the trailing ones counted at once.
inline std::string_view rtrim_view(std::string_view text) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t end = text.size();
    while (end >= 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + end - 8, 8);
        const std::uint64_t differs = chunk ^ kBlanks;
        if constexpr (std::endian::native == std::endian::little) {
            // The chunk's last byte is its highest: each blank at its end is a zero byte
            // above the highest byte that differs.
            if (differs != 0) return text.substr(0, end - static_cast<std::size_t>(std::countl_zero(differs)) / 8);
        } else if (differs != 0) {
            break;
        }
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}
std::string upper(std::string_view text);
char upper_char(char c);
// True when the text holds only blanks (or nothing). Read from the front, where a field
// that holds anything mostly starts.
inline bool is_blank(std::string_view text) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
    std::size_t at = 0;
    std::uint64_t chunk;
    for (; at + 8 <= text.size(); at += 8) {
        std::memcpy(&chunk, text.data() + at, 8);
        if (chunk != kBlanks) return false;
    }
    if (at == text.size()) return true;
    if (at >= 8) {  // the last eight, overlapping the chunks already read
        std::memcpy(&chunk, text.data() + text.size() - 8, 8);
        return chunk == kBlanks;
    }
    for (; at < text.size(); ++at)
        if (text[at] != ' ') return false;
    return true;
}
std::string repeat(char c, std::size_t count);

}  // namespace velmora
