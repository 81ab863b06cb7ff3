// Progress texts held back from the screen grid: whatever is held, the grid a caller takes
// is the one writing each text at once would have left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/screen.h"

namespace velmora {
namespace {

// One step: a progress text, or (other set) a print_at of text, which takes the grid.
struct Step {
    int row, col;
    std::string text;
    int return_col = 0;
    bool other = false;
};

struct Case {
    const char* what;
    int start_row, start_col;  // the cursor before the first step
    std::vector<Step> steps;
    int row;                // the row checked
    std::string row_text;   // its text up to the last non-blank
    int cursor_row, cursor_col;
};

std::string trimmed_row(int row) {
    std::string text = screen().row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(ScreenProgress, TheGridIsAsIfEachTextWasWrittenAtOnce) {
    const Case cases[] = {
        {"rising numbers at one place", 1, 1, {{12, 9, " 9 "}, {12, 9, " 10 "}, {12, 9, " 11 "}}, 12, "         11", 12, 13},
        {"a shorter text keeps the tail of the longer", 1, 1, {{3, 1, "ABCDEF"}, {3, 1, "XY"}}, 3, "XYCDEF", 3, 3},
        {"at the cursor, back to column 1", 5, 1, {{0, 0, " 9 ", 1}, {0, 0, " 10 ", 1}, {0, 0, " 11 ", 1}}, 5, " 11", 5, 1},
        {"at the cursor from column 4, then from column 1", 5, 4, {{0, 0, " 99 ", 1}, {0, 0, " 100 ", 1}}, 5, " 100 9", 5, 1},
        {"another place", 1, 1, {{2, 1, "AAA"}, {2, 5, "BB"}}, 2, "AAA BB", 2, 7},
        {"another return column", 1, 1, {{2, 1, "AAA", 1}, {2, 1, "BBBB"}}, 2, "BBBB", 2, 5},
        {"a text that wraps", 1, 1, {{4, 75, "123"}, {4, 75, "ABCDEFGH"}}, 4, std::string(74, ' ') + "ABCDEF", 5, 3},
        {"a text ending at column 80 wraps the cursor", 1, 1, {{4, 71, "0123456789"}}, 4, std::string(70, ' ') + "0123456789", 5, 1},
        {"a carriage return", 1, 1, {{6, 1, "ZZZ"}, {6, 1, "A\rB"}}, 7, "B", 7, 2},
        {"a screen write between", 1, 1, {{8, 1, "111"}, {8, 10, "Z", 0, true}, {8, 1, "2"}}, 8, "211      Z", 8, 2},
    };
    for (const Case& c : cases) {
        screen().clear();
        locate(c.start_row, c.start_col);
        for (const Step& s : c.steps) {
            if (s.other) print_at(s.row, s.col, s.text);
            else show_progress_at(s.row, s.col, s.text, s.return_col);
        }
        EXPECT_EQ(trimmed_row(c.row), c.row_text) << c.what;
        EXPECT_EQ(cursor_row(), c.cursor_row) << c.what;
        EXPECT_EQ(cursor_col(), c.cursor_col) << c.what;
    }
}

TEST(ScreenProgress, TheHeldTextTakesTheColourItWasShownIn) {
    screen().clear();
    set_colour(14, 1);
    show_progress_at(10, 1, " 7 ");
    set_colour(7, 0);
    show_progress_at(10, 1, " 8 ");
    EXPECT_EQ(screen().cell(10, 2).ch, '8');
    EXPECT_EQ(screen().cell(10, 2).attr, 0x07);
    show_progress_at(11, 1, "1234");
    set_colour(14, 1);  // takes the grid: the text is written in the colour before
    EXPECT_EQ(screen().cell(11, 4).attr, 0x07);
    set_colour(7, 0);
}

}  // namespace
}  // namespace velmora
