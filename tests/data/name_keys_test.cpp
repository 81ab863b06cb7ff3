// Name keys, fitted names and the surname-first form, from hand-worked column scans.
#include <gtest/gtest.h>

#include "common/data/name_keys.h"
#include "common/text/text_format.h"

namespace velmora {
namespace {

std::string name40(const std::string& text) { return fit_width(text, 40); }

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(BuildNameKey, SurnameThenStartOfText) {
    const TextCase cases[] = {
        {"John Smith", "SMITHJOHN "},
        {"Mary Ann Jones", "JONESMARY "},
        {"John Smith Jr", "SMITHJOHN "},
        {"John Smith Jr.", "SMITHJOHN "},
        {"Al Smith", "SMITHAL SM"},
        {"Al Jr", "JR   AL JR"},
        {"Smith", "SMITHSMITH"},
        {".Ed Li", "LI   ED LI"},
        {"john smith", "SMITHJOHN "},          // compared in capitals
        {"John Smith IIIrd", "SMITHJOHN "},    // any word starting III is a suffix
        {"John Smith IIa", "IIA  JOHN "},      // "IIa" is neither "II " nor "III"
        {"Ed Smith Sr", "SMITHED SM"},
        {"Ann Van Hale", "HALE ANN V"},        // the key ignores prefix words
        {"", "          "},
    };
    for (const TextCase& c : cases) EXPECT_EQ(build_name_key(c.input), c.expected) << c.input;
}

TEST(BuildNameKey, LeadingDotKeepsAtMost29Characters) {
    // 31 characters after the dot: the last two are dropped before the scan.
    const std::string typed = ".Abcdefghij Klmnopqrst Uvwxyz Qz";
    EXPECT_EQ(build_name_key(typed), "UVWXYABCDE");
}

TEST(BuildNameKey, ShortSurnameAtColumn40IsPaddedWithBlanks) {
    // A full 40-column name: the surname "Li" takes columns 39-40, and the three key
    // columns past the name's end are blanks.
    const std::string typed = "Penelope Augusta Wilhelmina Carstairs Li";
    ASSERT_EQ(typed.size(), 40u);
    EXPECT_EQ(build_name_key(typed), "LI   PENEL");
    EXPECT_EQ(build_name_key("Penelope Augusta Wilhelmina Carstair Lee"), "LEE  PENEL");
}

TEST(NameScan, OneLetterWordInColumn40IsReadWithinTheName) {
    // The suffix test reads a word's first three characters: columns 40 to 42 here.
    const std::string name = "Maximilian Alexander Fitzgerald-Worthy B";
    ASSERT_EQ(name.size(), 40u);
    EXPECT_EQ(build_name_key(name), "B    MAXIM");
    EXPECT_EQ(fit_name(name, 25), "Maximilian Alexander B");
    EXPECT_EQ(surname_first(name), "B, Maximilian Alexander Fitzgerald-Worthy");
}

TEST(FitName, KeepsSurnameWholeWithinWidth) {
    struct Case {
        const char* name;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"Mary Elizabeth Van Buren", 15, "Mary Van Buren"},
        {"John Smith", 15, "John Smith     "},            // fits: first 15 columns
        {"Robert Allen Jones III", 15, "Robert Jones"},    // the suffix is left out
        {"Bartholomew Fitzgerald", 15, "Bart Fitzgerald"}, // no blank left of g: cut to exactly w
        {"Johnathan Smithson, Jr", 15, "Johnat Smithson"}, // comma dropped, g < 2 branch
        {"Jonathan Abercrombie", 12, " Abercrombie"},       // g = 0: only the blank in front
        {"Alexander Wolfeschlegelstein", 10, "Wolfeschle"}, // surname wider than w: cut
        {"Penelope Augusta van Hale", 15, "Penelope Hale"}, // "van" is no prefix
        {"Bartholomew", 5, "Barth"},                        // one word: first w columns
    };
    for (const Case& c : cases) EXPECT_EQ(fit_name(name40(c.name), c.width), c.expected) << c.name;
}

TEST(FitName, GBelowTwoGivesExactlyWidthCharacters) {
    // The given name has no blank to fall back to, so it is cut to w - 17 columns.
    const std::string given = "Maximilianus";
    for (int width = 17; width <= 28; ++width) {
        const std::string fitted = fit_name(name40(given + " Fitzgerald-Oakes"), width);
        EXPECT_EQ(fitted, given.substr(0, static_cast<std::size_t>(width - 17)) + " Fitzgerald-Oakes") << width;
    }
}

TEST(SurnameFirst, MovesSurnameAndKeepsColumnsAfterIt) {
    const TextCase cases[] = {
        {"John Smith Jr", "Smith, John Jr"},
        {"Martin Van Buren", "Van Buren, Martin"},
        {"John Smith Jr.", "Smith, John Jr."},
        {"John Smith, Jr", "Smith, John, Jr"},   // the comma column follows the surname
        {"Mary St. Clair", "St. Clair, Mary"},
        {"Ann van Hale", "Hale, Ann van"},
        {"Van Buren", "Buren, Van"},             // a prefix that starts the name stays
        {"Al Jr", "Al Jr"},                      // threshold 3: suffix skipped, nothing left
    };
    for (const TextCase& c : cases) {
        const std::string result = surname_first(name40(c.input));
        const std::size_t width = rtrim(c.input) == c.expected ? 40 : 41;
        EXPECT_EQ(result, fit_width(c.expected, width)) << c.input;
    }
}

TEST(SurnameFirst, NameWithoutSurnameIsReturnedUnchanged) {
    for (const char* name : {"Smith", "X", ""}) EXPECT_EQ(surname_first(name40(name)), name40(name)) << name;
}

TEST(SurnameFirst, EveryListedPrefixSpellingJoinsTheSurname) {
    for (const char* prefix :
         {"VAN", "VANDER", "Van", "Vander", "VON", "Von", "ST", "ST.", "St", "St.", "DE", "De", "MC", "Mc", "MAC", "Mac"}) {
        const std::string p = prefix;
        EXPECT_EQ(surname_first(name40("Ann " + p + " Hale")), fit_width(p + " Hale, Ann", 41)) << p;
    }
    for (const char* other : {"van", "von", "de", "mc", "VANDE", "Mcc"}) {
        const std::string p = other;
        EXPECT_EQ(surname_first(name40("Ann " + p + " Hale")), fit_width("Hale, Ann " + p, 41)) << p;
    }
}

}  // namespace
}  // namespace velmora
