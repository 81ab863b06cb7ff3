// The near letters: marks dropped one at a time through the table of accented letters until a
// letter the PC has, and a table of characters that are no accented form of one base letter.
#include "common/text/near_letter.h"

#include <unordered_map>
#include <utility>

#include "common/platform/cp437.h"
#include "common/text/letter_table.h"

namespace velmora {
namespace {

// Near CP437 text of characters that are no accented form of one base letter: {char, text}
constexpr std::pair<char32_t, const char*> kNearText[] = {
    {0x0009, " "},   {0x00A0, " "},   {0x00A9, "(C)"}, {0x00AE, "(R)"}, {0x00B4, "'"},  {0x00B8, ","},
    {0x00D0, "D"},  {0x00D7, "x"},   {0x00D8, "O"},   {0x00DE, "Th"}, {0x00F0, "d"},
    {0x00F8, "o"},   {0x00FE, "th"},  {0x0110, "D"},   {0x0111, "d"},   {0x0126, "H"},  {0x0127, "h"},
    {0x0131, "i"},   {0x0132, "IJ"},  {0x0133, "ij"},  {0x0138, "k"},   {0x013F, "L"},  {0x0140, "l"},
    {0x0141, "L"},   {0x0142, "l"},   {0x0149, "n"},   {0x014A, "N"},   {0x014B, "n"},  {0x0152, "OE"},
    {0x0153, "oe"},  {0x0166, "T"},   {0x0167, "t"},   {0x017F, "s"},   {0x0180, "b"},  {0x0181, "B"},
    {0x0186, "O"},   {0x0189, "D"},   {0x018A, "D"},   {0x018E, "E"},   {0x018F, "E"},  {0x0190, "E"},
    {0x0191, "\x9f"}, {0x0193, "G"},  {0x0197, "I"},   {0x019A, "l"},   {0x019F, "O"},  {0x01B5, "Z"},
    {0x01B6, "z"},   {0x01E4, "G"},   {0x01E5, "g"},   {0x0237, "j"},   {0x0259, "e"},  {0x02B9, "'"},
    {0x02BA, "\""},  {0x02BB, "'"},   {0x02BC, "'"},   {0x02C6, "^"},   {0x02DC, "~"},  {0x1E9E, "\xe1"},
    {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},  {0x2015, "-"},
    {0x2018, "'"},   {0x2019, "'"},   {0x201A, ","},   {0x201B, "'"},   {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""},  {0x2026, "..."}, {0x2032, "'"},   {0x2033, "\""},  {0x2039, "<"},  {0x203A, ">"},
    {0x20AC, "E"},   {0x2113, "l"},   {0x2122, "TM"},  {0xFEFF, ""},
};

struct NearTables {
    std::unordered_map<char32_t, const AccentedLetter*> by_letter;
    std::unordered_map<char32_t, std::string> near_text;

    NearTables() {
        for (int i = 0; i < kAccentedLetterCount; ++i) by_letter.emplace(kAccentedLetters[i].letter, &kAccentedLetters[i]);
        for (const auto& [cp, text] : kNearText) near_text.emplace(cp, text);
    }
};

const NearTables& near_tables() {
    static const NearTables t;
    return t;
}

}  // namespace

std::string near_cp437_text(char32_t cp) {
    const NearTables& t = near_tables();
    char32_t c = cp;
    for (int depth = 0; depth < 8; ++depth) {
        if (const int exact = c != cp ? unicode_to_cp437(c) : -1; exact >= 0) return std::string(1, static_cast<char>(exact));
        if (const auto found = t.near_text.find(c); found != t.near_text.end()) return found->second;
        const auto accented = t.by_letter.find(c);
        if (accented == t.by_letter.end()) return {};
        c = accented->second->base;
    }
    return {};
}

}  // namespace velmora
