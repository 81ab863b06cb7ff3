// Keys as the PC BIOS gives them: a character, or an extended key (character 0) with its
// scan code. Alt with a letter is the letter's scan code (16-50). A character typed in a
// UTF-8 terminal that the PC set lacks comes as a Unicode key, for the field editor to judge.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

struct Key {
    std::uint8_t ch = 0;    // the character; 0 for an extended key
    std::uint8_t scan = 0;  // scan code of an extended key
    char32_t unicode = 0;   // a typed character the PC set has no code for (ch and scan 0)

    bool extended() const { return ch == 0 && unicode == 0; }
    bool operator==(const Key&) const = default;
};

namespace scan {
constexpr std::uint8_t kShiftTab = 15;
constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                       kF8 = 66, kF9 = 67, kF10 = 68;
constexpr std::uint8_t kUp = 72, kLeft = 75, kRight = 77, kDown = 80, kIns = 82, kDel = 83;
constexpr std::uint8_t kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;
constexpr std::uint8_t kCtrlF1 = 94, kCtrlF2 = 95;
constexpr std::uint8_t kAltF10 = 113;
}  // namespace scan

constexpr Key char_key(char c) { return Key{static_cast<std::uint8_t>(c), 0}; }
constexpr Key extended_key(std::uint8_t scan_code) { return Key{0, scan_code}; }
constexpr Key unicode_key(char32_t cp) { return Key{0, 0, cp}; }
// The key of a typed character: its CP437 code (32 and up) where the PC set has one, else a
// Unicode key; none (a zero key) for controls and for what is no character at all.
Key typed_character_key(char32_t cp);

constexpr Key kEnter = char_key('\r');
constexpr Key kEsc = char_key('\x1b');
constexpr Key kTab = char_key('\t');
constexpr Key kBackspace = char_key('\b');

// How long a blocking read lets a lone Esc wait for a digit or letter after it: only the few
// milliseconds of a terminal's own sequences, or a person's typing speed (where a lone Esc
// means nothing, as in the one-character fields, Esc 9 typed by hand is F9).
enum class EscWindow { kSequence, kHuman };

// Scan code of Alt with a letter (either case), or 0 when it is not a letter.
std::uint8_t alt_letter_scan(char letter);
// The letter (capital) of an Alt scan code, or 0.
char alt_scan_letter(std::uint8_t scan_code);

}  // namespace velmora
