// The screen grid's channel rules: wrapping, CR and LF, scrolling with the bottom line
// kept, BEL, BS, FF and the attribute byte.
#include "common/platform/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// A row's text without trailing blanks.
std::string trimmed(const Screen& s, int row) {
    std::string text = s.row_text(row);
    // On a blank row find_last_not_of() returns npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the result is "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A screen whose rows 1-25 hold "r1" .. "r25".
Screen numbered_screen() {
    Screen s;
    s.clear();
    for (int r = 1; r <= kScreenRows; ++r) {
        // Each row is addressed directly, so filling row 25 causes no new line and no scrolling.
        s.locate(r, 1);
        s.write("r" + std::to_string(r));
    }
    return s;
}

TEST(ScreenGrid, TextWrapsAtColumn80) {
    Screen s;
    s.clear();
    s.locate(3, 79);
    s.write("ABC");
    EXPECT_EQ(s.cell(3, 79).ch, 'A');
    EXPECT_EQ(s.cell(3, 80).ch, 'B');
    EXPECT_EQ(s.cell(4, 1).ch, 'C');
    EXPECT_EQ(s.row(), 4);
    EXPECT_EQ(s.col(), 2);
}

// CR starts a new line by itself, and an LF directly after it is swallowed. From row 5, "\r\r\n"
// goes to 6, then 7, and the LF adds nothing. In "\n\r" both count, and in "A\rx\nB" the x
// separates the two, so the LF counts again.
TEST(ScreenGrid, CrAndLfStartNewLinesOnce) {
    struct Case {
        const char* name;
        std::string text;
        int row, col;  // where "B" lands
    };
    const Case cases[] = {
        {"CR", "xxA\rB", 6, 1},
        {"CR LF is one new line", "xxA\r\nB", 6, 1},
        {"lone LF", "xxA\nB", 6, 1},
        {"LF CR is two", "xxA\n\rB", 7, 1},
        {"CR CR LF is two", "xxA\r\r\nB", 7, 1},
        {"LF after CR and a character counts", "A\rx\nB", 7, 1},
    };
    for (const Case& c : cases) {
        Screen s;
        s.clear();
        s.locate(5, 10);
        s.write(c.text);
        EXPECT_EQ(s.cell(c.row, c.col).ch, 'B') << c.name;
        EXPECT_EQ(s.row(), c.row) << c.name;
        EXPECT_EQ(s.col(), c.col + 1) << c.name;
    }
}

// Only rows 1 to 24 move: r1 is lost, r24 rises to row 23, row 24 becomes blank and the cursor
// stays there.
TEST(ScreenGrid, NewLineFromRow24ScrollsRowsAboveTheBottomLine) {
    Screen s = numbered_screen();
    s.locate(24, 5);
    s.write("\r");
    EXPECT_EQ(trimmed(s, 1), "r2");
    EXPECT_EQ(trimmed(s, 23), "r24");
    EXPECT_EQ(trimmed(s, 24), "");
    EXPECT_EQ(trimmed(s, 25), "r25");
    EXPECT_EQ(s.row(), 24);
    EXPECT_EQ(s.col(), 1);
}

// X lands in column 4, right after "r25", and stays because row 25 is outside the scrolled area. Y
// then goes to column 1 of the new row 24.
TEST(ScreenGrid, NewLineFromRow25KeepsRow25AndLeavesTheCursorOnRow24) {
    Screen s = numbered_screen();
    s.locate(25, 4);
    s.write("X\nY");
    EXPECT_EQ(trimmed(s, 1), "r2");
    EXPECT_EQ(trimmed(s, 23), "r24");
    EXPECT_EQ(trimmed(s, 24), "Y");
    EXPECT_EQ(trimmed(s, 25), "r25X");
    EXPECT_EQ(s.row(), 24);
    EXPECT_EQ(s.col(), 2);
}

// The wrap happens as soon as column 80 is filled, without waiting for another character, so one Z
// is enough to scroll.
TEST(ScreenGrid, WrapAtTheLastCellScrolls) {
    Screen s = numbered_screen();
    s.locate(25, 80);
    s.write("Z");
    EXPECT_EQ(s.cell(25, 80).ch, 'Z');
    EXPECT_EQ(trimmed(s, 1), "r2");
    EXPECT_EQ(s.row(), 24);
    EXPECT_EQ(s.col(), 1);
}

TEST(ScreenGrid, ScrolledInLineTakesTheCurrentColour) {
    Screen s;
    s.clear();
    s.set_colour(14, 1);
    s.locate(24, 1);
    s.write("\r");
    // Column 40 was not written to, so it shows the fill of the new row: background 1 in the high
    // digit, foreground 14 in the low one.
    EXPECT_EQ(s.cell(24, 40).attr, 0x1E);
    EXPECT_EQ(s.cell(24, 40).ch, ' ');
}

TEST(ScreenGrid, BellBeepsAndWritesNothing) {
    Screen s;
    s.clear();
    s.locate(2, 2);
    s.write("a\ab\a");
    EXPECT_EQ(s.beeps(), 2);
    EXPECT_EQ(trimmed(s, 2), " ab");
    EXPECT_EQ(s.col(), 4);
}

// After "ab" the cursor is in column 3; BS takes it to 2, where X replaces the b. On row 3 two BS
// in column 1 do nothing and do not climb to row 2.
TEST(ScreenGrid, BackspaceStepsLeftAndStopsAtColumn1) {
    Screen s;
    s.clear();
    s.locate(2, 1);
    s.write("ab\bX");
    EXPECT_EQ(trimmed(s, 2), "aX");
    s.locate(3, 1);
    s.write("\b\bY");
    EXPECT_EQ(trimmed(s, 3), "Y");
}

// Unlike scrolling, a form feed clears row 25 too, and fills the screen with the current colour:
// foreground 2 on background 4 is 0x42.
TEST(ScreenGrid, FormFeedClearsAndHomes) {
    Screen s = numbered_screen();
    s.set_colour(2, 4);
    s.locate(10, 10);
    s.write("\fQ");
    EXPECT_EQ(trimmed(s, 1), "Q");
    EXPECT_EQ(trimmed(s, 25), "");
    EXPECT_EQ(s.cell(25, 80).attr, 0x42);
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(s.col(), 2);
}

// A foreground of 16 or more sets the blink bit: 30 on 1 is 0x80 + 0x10 + 14 = 0x9E. The
// background keeps its low three bits, so 15 becomes 7 and gives 0x70 without reaching the blink
// bit.
TEST(ScreenGrid, AttributeByteHoldsBlinkBackgroundAndForeground) {
    EXPECT_EQ(Screen::attribute(7, 0), 0x07);
    EXPECT_EQ(Screen::attribute(15, 1), 0x1F);
    EXPECT_EQ(Screen::attribute(16 + 14, 1), 0x9E);
    EXPECT_EQ(Screen::attribute(0, 15), 0x70);  // a bright background does not blink
    Screen s;
    s.clear();
    s.set_colour(16 + 4, 7);
    s.write("!");
    EXPECT_EQ(s.cell(1, 1).attr, 0xF4);
}

}  // namespace
}  // namespace velmora
