// The fold table shared by the name search, the word search and velmora-sort: every code of
// the accented letters 128-165 with the capital it folds to, and the codes that keep their
// own value.
#include <gtest/gtest.h>

#include <string>

#include "common/text/letter_fold.h"

namespace velmora {
namespace {

TEST(LetterFold, EveryCodeFrom128To165FoldsToItsPlainCapitalOrKeepsItsValue) {
    // Written out from the code page: code, glyph, folded code.
    struct Case {
        int code;
        const char* glyph;
        int folded;
    } cases[] = {
        {128, "Ç", 'C'}, {129, "ü", 'U'}, {130, "é", 'E'}, {131, "â", 'A'}, {132, "ä", 'A'}, {133, "à", 'A'},
        {134, "å", 'A'}, {135, "ç", 'C'}, {136, "ê", 'E'}, {137, "ë", 'E'}, {138, "è", 'E'}, {139, "ï", 'I'},
        {140, "î", 'I'}, {141, "ì", 'I'}, {142, "Ä", 'A'}, {143, "Å", 'A'}, {144, "É", 'E'}, {145, "æ", 'A'},
        {146, "Æ", 'A'}, {147, "ô", 'O'}, {148, "ö", 'O'}, {149, "ò", 'O'}, {150, "û", 'U'}, {151, "ù", 'U'},
        {152, "ÿ", 'Y'}, {153, "Ö", 'O'}, {154, "Ü", 'U'}, {155, "¢", 155}, {156, "£", 156}, {157, "¥", 157},
        {158, "₧", 158}, {159, "ƒ", 'F'}, {160, "á", 'A'}, {161, "í", 'I'}, {162, "ó", 'O'}, {163, "ú", 'U'},
        {164, "ñ", 'N'}, {165, "Ñ", 'N'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<unsigned char>(fold_letter(static_cast<char>(c.code))), c.folded) << c.code << " " << c.glyph;
}

TEST(LetterFold, SmallLettersBecomeCapitalsAndEveryOtherCodeKeepsItsValue) {
    for (int c = 0; c < 256; ++c) {
        if (c >= 128 && c <= 165) continue;  // the accented letters, above
        const int expected = c >= 'a' && c <= 'z' ? c - 32 : c;
        EXPECT_EQ(static_cast<unsigned char>(fold_letter(static_cast<char>(c))), expected) << c;
    }
}

TEST(LetterFold, TextFoldsAlikeInWordsOfEightAndInSingleBytes) {
    // Lengths around the eight-byte words, accented letters inside and outside them.
    EXPECT_EQ(folded("m\x82" "dicis"), "MEDICIS");
    EXPECT_EQ(folded("abcdefgh\x90lisabeth"), "ABCDEFGHELISABETH");
    EXPECT_EQ(folded("Capet, \x90lisabeth z{`@[\x9B"), "CAPET, ELISABETH Z{`@[\x9B");
    EXPECT_EQ(folded(""), "");
}

TEST(FoldedNeedle, FindsTheFoldedTextWhereTheTextFoldedHoldsIt) {
    // text searched, folded text sought, from, where found (-1: nowhere)
    struct Case {
        const char* text;
        const char* sought;
        std::size_t from;
        long at;
    } cases[] = {
        {"Message line 7 of 10", "LINE 7 OF", 0, 8},     // found by its digit
        {"LINE 7 OF; line 7 of", "LINE 7 OF", 1, 11},    // the first place from `from` on
        {"line 7 ", "LINE 7 OF", 0, -1},                 // the text ends first
        {"line 8 of, line 7 o", "LINE 7 OF", 0, -1},     // the digit's place too near the end
        {"7 of", "7 OF", 0, 0},                          // the digit at the start
        {"l\x8Bne 7 \x99" "f", "LINE 7 OF", 0, 0},       // accented letters folded around it
        {"Smith, J.", "H, J", 0, 4},                     // a sign, not a blank, chosen
        {"ab cd", "B C", 0, 1},                          // a blank alone
        {"ab cd", "B  C", 0, -1},
        {"M\x82" "dicis", "EDIC", 0, 1},                 // letters only: the whole text folded
        {"M\x82" "dicis", "EDIC", 2, -1},
        {"anything", "", 3, 3},                          // nothing sought: found where it starts
        {"ab", "AB", 5, -1},                             // from past the end
    };
    for (const Case& c : cases) {
        const std::size_t at = FoldedNeedle(c.sought).find_in(c.text, c.from);
        EXPECT_EQ(at == std::string_view::npos ? -1L : static_cast<long>(at), c.at) << c.text << " / " << c.sought;
    }
}

TEST(FoldedNeedle, LooksAtOneByteOnlyWhereOnlyThatByteFoldsToIt) {
    EXPECT_TRUE(FoldedNeedle("LINE 7 OF").anchored());
    EXPECT_TRUE(FoldedNeedle("A B").anchored());
    EXPECT_TRUE(FoldedNeedle("\x9B" "5").anchored());  // a currency sign keeps its own value
    EXPECT_FALSE(FoldedNeedle("EDIC").anchored());
    EXPECT_FALSE(FoldedNeedle("").anchored());
}

}  // namespace
}  // namespace velmora
