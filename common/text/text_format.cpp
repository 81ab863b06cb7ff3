// Number format, numeric value of typed text, and field-width helpers.
#include "common/text/text_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace velmora {

std::string number_text(long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits + " ";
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
    if (!digits) return 0.0;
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
    return std::isfinite(value) ? value : 0.0;
}

int integer_value(std::string_view text) {
    const double value = std::nearbyint(numeric_value(text));
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

std::string fit_width(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

std::string_view rtrim_view(std::string_view text) {
    // Eight blanks at a time from the end: names and places are mostly padding.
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
