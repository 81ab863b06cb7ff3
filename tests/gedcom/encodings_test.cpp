// The same small family in every encoding a GEDCOM file may come in, with every kind of line
// end, gives the same data files; and the table of near letters at work.
#include <gtest/gtest.h>

#include "tests/gedcom/gedcom_test_support.h"

namespace velmora::test {
namespace {

// The family with a placeholder for each accented letter: {E} é, {N} ñ, {U} ü, {S} Š, {O} Ø.
const char* const kFamily[] = {
    "0 HEAD", "1 CHAR {CHARSET}", "0 @I1@ INDI", "1 NAME Jos{E} /Mu{N}oz/", "1 BIRT", "2 DATE 1900",
    "2 PLAC M{U}nchen", "0 @I2@ INDI", "1 NAME Zo{S} /{O}rsted/", "1 FAMS @F1@", "0 @F1@ FAM",
    "1 WIFE @I2@", "0 TRLR",
};

// One row tells how the test family is spelled in one encoding. The letters of the UTF-16 rows are
// still UTF-8 bytes, because family_in builds the whole text first and to_utf16 converts it
// afterwards.
struct Encoding {
    const char* name;
    // When empty, family_in drops the whole CHAR line, so the encoding has to be found from the
    // bytes alone.
    const char* charset;
    const char* e; const char* n; const char* u; const char* s; const char* o;  // the letters' bytes
    // Used only where utf16 is 0; to_utf16 writes its own mark.
    const char* bom;
    int utf16;  // 0 no, 1 little endian, 2 big endian
};

// UTF-16 is written from the UTF-8 text; ANSEL puts its mark before the letter.
const Encoding kEncodings[] = {
    {"UTF-8", "UTF-8", "\xc3\xa9", "\xc3\xb1", "\xc3\xbc", "\xc5\xa0", "\xc3\x98", "", 0},
    {"UTF-8 with BOM", "UTF-8", "\xc3\xa9", "\xc3\xb1", "\xc3\xbc", "\xc5\xa0", "\xc3\x98", "\xef\xbb\xbf", 0},
    {"UTF-8 decomposed", "UTF-8", "e\xcc\x81", "n\xcc\x83", "u\xcc\x88", "S\xcc\x8c", "\xc3\x98", "", 0},
    {"UTF-8 undeclared", "", "\xc3\xa9", "\xc3\xb1", "\xc3\xbc", "\xc5\xa0", "\xc3\x98", "", 0},
    {"UTF-16LE", "UNICODE", "\xc3\xa9", "\xc3\xb1", "\xc3\xbc", "\xc5\xa0", "\xc3\x98", "", 1},
    {"UTF-16BE", "UNICODE", "\xc3\xa9", "\xc3\xb1", "\xc3\xbc", "\xc5\xa0", "\xc3\x98", "", 2},
    {"ANSEL", "ANSEL", "\xe2" "e", "\xe4" "n", "\xe8" "u", "\xe9" "S", "\xa2", "", 0},
    {"ANSI", "ANSI", "\xe9", "\xf1", "\xfc", "\x8a", "\xd8", "", 0},
    {"ANSI undeclared", "", "\xe9", "\xf1", "\xfc", "\x8a", "\xd8", "", 0},
    {"IBM PC", "IBMPC", "\x82", "\xa4", "\x81", "S", "O", "", 0},
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

std::string to_utf16(const std::string& utf8, bool little) {
    std::string out = little ? "\xff\xfe" : "\xfe\xff";
    for (const char32_t cp : utf8_to_unicode(utf8)) {
        // Each code point becomes one 16-bit unit, without surrogate pairs, so the text must stay
        // at or below U+FFFF. The highest letter here, U+0160, gives hi 01 and lo 60, written 60
        // 01 in little endian.
        const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
        // The braces make a string of exactly two bytes, which keeps the zero byte of an ASCII
        // letter.
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

std::string family_in(const Encoding& e, const std::string& line_end) {
    std::string text;
    for (const char* line : kFamily) {
        std::string l = line;
        if (l == "1 CHAR {CHARSET}" && !*e.charset) continue;
        l = replace_all(l, "{CHARSET}", e.charset);
        // The order of the replacements does not matter, since no letter's bytes contain a brace.
        l = replace_all(replace_all(replace_all(replace_all(replace_all(l, "{E}", e.e), "{N}", e.n), "{U}", e.u), "{S}", e.s), "{O}", e.o);
        text += l + line_end;
    }
    if (e.utf16) return to_utf16(text, e.utf16 == 1);
    return e.bom + text;
}

TEST(GedcomEncodings, TheSameFamilyInEveryEncodingAndLineEndGivesTheSameFiles) {
    std::vector<std::string> expected;
    for (const Encoding& e : kEncodings) {
        for (const char* line_end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(std::string(e.name) + (line_end[0] == '\n' ? " LF" : line_end[1] ? " CR LF" : " CR"));
            const ImportResult r = import_text(family_in(e, line_end));
            ASSERT_EQ(r.data.persons.size(), 2u);
            EXPECT_EQ(r.data.persons[0].name(), std::string("Jos\x82 Mu\xa4oz") + std::string(30, ' '));
            EXPECT_EQ(r.data.persons[1].name(), std::string("ZoS Orsted") + std::string(30, ' '));
            ASSERT_EQ(r.data.locations.size(), 1u);
            EXPECT_EQ(r.data.locations[0].place_name(), std::string("M\x81nchen") + std::string(33, ' '));
            if (expected.empty()) expected = all_files(r.data);
            expect_bytes(all_files(r.data), expected);
        }
    }
}

// A declared ANSEL holds while the bytes are plain ASCII, but the UTF-8 pair C3 A9 outweighs
// ASCII, ANSEL and ANSI alike. A lone E9 before a line end is not valid UTF-8, so that file gives
// kCp1252.
TEST(GedcomEncodings, TheEncodingIsFoundFromMarkDeclarationOrBytes) {
    const struct {
        // A std::string with an explicit length, as the UTF-16 cases contain zero bytes that would
        // end a C string.
        std::string bytes;
        GedcomEncoding encoding;
    } cases[] = {
        {"\xef\xbb\xbf" "0 HEAD\n1 CHAR ANSEL\n", GedcomEncoding::kUtf8},  // the mark wins
        {"0 HEAD\n1 CHAR ANSEL\n", GedcomEncoding::kAnsel},
        {"0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Jos\xc3\xa9\n", GedcomEncoding::kUtf8},  // UTF-8 said to be ASCII
        {"0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Jos\xe9\n", GedcomEncoding::kCp1252},
        {"0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xc3\xa9\n", GedcomEncoding::kUtf8},  // said to be ANSEL
        {"0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Jos\xc3\xa9\n", GedcomEncoding::kUtf8},
        {"0 HEAD\n1 CHAR UTF-8\n", GedcomEncoding::kUtf8},
        {std::string("0\0 \0H\0", 6), GedcomEncoding::kUtf16Le},  // UTF-16 without a mark
        {std::string("\0" "0\0 \0H", 6), GedcomEncoding::kUtf16Be},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_gedcom_bytes(c.bytes).encoding, c.encoding) << c.bytes;
}

TEST(GedcomEncodings, AnAnselMarkAtTheEndOfALineStaysOnItsLine) {
    // The mark waits for a letter that never comes: the line end does not take it, so the
    // next line still starts with its level.
    for (const std::string line_end : {"\n", "\r\n", "\r"}) {
        const ImportResult r = import_text("0 HEAD" + line_end + "1 CHAR ANSEL" + line_end + "0 @I1@ INDI" + line_end + "1 NAME Ann /Lee/" +
                                           line_end + "1 NOTE caf\xe8" + line_end + "1 OCCU Smith" + line_end + "0 TRLR" + line_end);
        ASSERT_EQ(r.data.messages.size(), 1u);
        EXPECT_EQ(r.data.messages[0].text(), "caf" + std::string(75, ' '));
        EXPECT_EQ(r.data.persons[0].occupation(), "Smith" + std::string(20, ' '));
        reported(r, "characters replaced by the nearest letter of the PC set: 1 (f\xcc\x88 (U+0066 U+0308) as f)");
    }
}

TEST(GedcomEncodings, UnicodeBecomesThePcLetterOrTheNearestOrAQuestionMark) {
    const struct {
        std::u32string text;
        std::string cp437;
    } cases[] = {
        {U"é", "\x82"},   {U"ń", "n"},    {U"ł", "l"},      {U"Ø", "O"},    {U"Œuvre", "OEuvre"}, {U"ǘ", "\x81"},
        {U"ß", "\xe1"},   {U"„x“", "\"x\""}, {U"a\u0301", "\xa0"}, {U"q\u0301", "q"}, {U"☃", "?"},  {U"±½", "\xf1\xab"},
        {U"\t", " "},     {U"\u0001", "?"},
    };
    for (const auto& c : cases) {
        CharacterLosses losses;
        EXPECT_EQ(to_cp437(unicode_to_utf8(c.text), losses), c.cp437) << unicode_to_utf8(c.text);
    }
}

}  // namespace
}  // namespace velmora::test
