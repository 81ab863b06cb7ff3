// The number format and the numeric value of typed answers and option values.
#include <gtest/gtest.h>

#include "common/text/text_format.h"

namespace velmora {
namespace {

// Pins down how integers become text and how typed text becomes numbers, from lenient parsing to
// rounding into a 16-bit range.
TEST(NumberText, LeadingBlankOrMinusAndOneTrailingBlank) {
    EXPECT_EQ(number_text(7), " 7 ");
    EXPECT_EQ(number_text(0), " 0 ");
    EXPECT_EQ(number_text(-3), "-3 ");
    EXPECT_EQ(number_text(32768), " 32768 ");
}

TEST(NumberText, HeldInPlaceReadsAsTheString) {
    const struct {
        long value;
        const char* text;
    } cases[] = {{7, " 7 "}, {0, " 0 "}, {-3, "-3 "}, {32767, " 32767 "}, {-9223372036854775807L - 1, "-9223372036854775808 "}};
    for (const auto& c : cases) EXPECT_EQ(number_text_in_place(c.value).view(), c.text) << c.value;
}

// Blanks vanish even between digits, so "27 15" is 2715. Reading stops where the number can no
// longer continue: "1.5.3" gives 1.5, and "1e" gives 1.
TEST(NumericValue, ReadsAsFarAsANumberGoesWithBlanksIgnored) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12ab", 12}, {" 1 5", 15}, {"27 15", 2715}, {"abc", 0}, {"", 0},   {"   ", 0},   {".", 0},
        {"-5", -5},   {"- 5", -5},  {"+3", 3},       {"1.5", 1.5}, {"1.5.3", 1.5}, {"1-2", 1}, {"1e2", 100},
        {"1e", 1},    {"E5", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

// A half goes to the even neighbour, and values out of range are clamped, not wrapped.
TEST(IntegerValue, RoundsHalvesToEvenAndStaysInSixteenBits) {
    EXPECT_EQ(integer_value("2.5"), 2);
    EXPECT_EQ(integer_value("3.5"), 4);
    EXPECT_EQ(integer_value("2.6"), 3);
    EXPECT_EQ(integer_value("99999"), 32767);
    EXPECT_EQ(integer_value("-99999"), -32768);
    EXPECT_EQ(integer_value("x"), 0);
}

TEST(TrimmedView, DropsTrailingBlanksOnlyAtEveryLengthAndPosition) {
    // text, the same without its trailing blanks, whether it is blank
    struct Case {
        std::string_view text, trimmed;
        bool blank;
    } cases[] = {
        {"", "", true},
        {" ", "", true},
        {"        ", "", true},                 // eight: one whole chunk
        {"                ", "", true},         // sixteen
        {"a", "a", false},
        {"a       ", "a", false},               // seven blanks behind one letter in one chunk
        {"       a", "       a", false},        // leading blanks stay
        {"ab      x       ", "ab      x", false},
        {"Tom Ash                                 ", "Tom Ash", false},  // a 40-character name
        {"1 MAY 1801     ", "1 MAY 1801", false},                        // a 15-character date
        {"         7", "         7", false},
        {"x        ", "x", false},              // nine: a chunk of blanks, then one letter
        {"a b c d e f g h ", "a b c d e f g h", false},
        {"\xff       ", "\xff", false},          // a byte with its high bit set
        {"\t       ", "\t", false},              // only the blank is trimmed
        {"               .", "               .", false},
        {"               .        ", "               .", false},
        {"               ", "", true},            // a blank date: a chunk and seven more
        {"              x", "              x", false},  // only the last of fifteen set
        {"     ", "", true},                      // a blank check value
        {"    y", "    y", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtrim_view(c.text), c.trimmed) << '"' << c.text << '"';
        EXPECT_EQ(rtrim(c.text), c.trimmed) << '"' << c.text << '"';
        EXPECT_EQ(is_blank(c.text), c.blank) << '"' << c.text << '"';
    }
}

TEST(TrimmedView, IsAViewOfTheSameBytes) {
    const std::string name = "Eve Birch                               ";
    const std::string_view trimmed = rtrim_view(name);
    EXPECT_EQ(trimmed.data(), name.data());
    EXPECT_EQ(trimmed.size(), 9u);
}

}  // namespace
}  // namespace velmora
