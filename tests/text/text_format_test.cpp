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

}  // namespace
}  // namespace velmora
