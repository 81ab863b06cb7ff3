// Number format, numeric value of typed text, and field-width helpers.
#include "common/text/text_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace velmora {

// Turns numbers into text, reads numbers out of typed answers, and pads, trims and capitalises
// fields. number_text copies the view that number_text_in_place builds into a string of its own,
// and integer_value rounds and limits what numeric_value reads. No state is kept between calls and
// no error is reported: text without a number simply counts as 0.
std::string number_text(long value) { return std::string(number_text_in_place(value).view()); }

NumberText number_text_in_place(long value) {
    // Made from the right: reports show a number for every record.
    NumberText number;
    char* p = number.text + sizeof number.text;
    *--p = ' ';
    // Negated as unsigned, since the lowest long has no positive counterpart and negating it as a
    // signed value would overflow.
    unsigned long rest = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // The test comes after the first digit, so 0 still gives " 0 ".
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    *--p = value < 0 ? '-' : ' ';
    number.from = static_cast<std::size_t>(p - number.text);
    return number;
}

double numeric_value(std::string_view text) {
    // Blanks anywhere are skipped; the rest is read as far as it forms a number.
    std::string compact;
    for (char c : text)
        if (c != ' ') compact.push_back(c);
    std::size_t i = 0;
    std::string number;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number.push_back(compact[i++]);
    bool digits = false;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
        number.push_back(compact[i++]);
        digits = true;
    }
    if (i < compact.size() && compact[i] == '.') {
        number.push_back(compact[i++]);
        while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
            number.push_back(compact[i++]);
            digits = true;
        }
    }
    // A sign or a point alone ends here, while ".5" and "5." each have a digit and go on.
    if (!digits) return 0.0;
    // D marks an exponent as E does but strtod doesn't know it, so "e" is put in its place: "1D3"
    // becomes "1e3", 1000. Without digits after it the exponent is dropped, and "5E" stays 5.
    if (i < compact.size() && (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent.push_back(compact[j++]);
        bool exp_digits = false;
        while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j])) && exponent.size() < 6) {
            exponent.push_back(compact[j++]);
            exp_digits = true;
        }
        if (exp_digits) number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // Too large an exponent, as in "1e999", makes strtod return infinity, which counts as 0.
    return std::isfinite(value) ? value : 0.0;
}

int integer_value(std::string_view text) {
    const double value = std::nearbyint(numeric_value(text));
    // Clamped while still a double, because casting a value outside the range of int is undefined;
    // 40000 gives 32767.
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

std::string fit_width(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

std::string rtrim(std::string_view text) { return std::string(rtrim_view(text)); }

char upper_char(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper_char(c);
    return out;
}

std::string repeat(char c, std::size_t count) { return std::string(count, c); }

}  // namespace velmora
