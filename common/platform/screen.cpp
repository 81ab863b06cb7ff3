// Text screen grid and the control rules of the screen channel: CR starts a new line, LF right
// after CR does nothing, a lone LF starts a new line, BEL beeps, BS steps back, FF clears.
// A new line from row 24 or 25 scrolls rows 1-24; row 25 stays put as on the PC.
#include "common/platform/screen.h"

#include <algorithm>

namespace velmora {

std::uint8_t Screen::attribute(int fg, int bg) {
    // Only a foreground of 16 or more blinks; backgrounds are the eight dark colours, as in
    // the text mode's colour statement, so a background of 8-15 never turns blinking on.
    const int blink = fg >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>(blink | ((bg & 7) << 4) | (fg & 15));
}

void Screen::set_colour(int fg, int bg) {
    fg_ = fg;
    bg_ = bg;
}

void Screen::set_foreground(int fg) { fg_ = fg; }

void Screen::clear() {
    const Cell blank{' ', current_attr()};
    for (auto& line : cells_) line.fill(blank);
    row_ = 1;
    col_ = 1;
    last_was_cr_ = false;
}

void Screen::locate(int row, int col) {
    row_ = std::clamp(row, 1, kScreenRows);
    col_ = std::clamp(col, 1, kScreenCols);
    last_was_cr_ = false;
}

void Screen::scroll_up() {
    for (int r = 0; r < 23; ++r) cells_[r] = cells_[r + 1];
    cells_[23].fill(Cell{' ', current_attr()});
}

void Screen::new_line() {
    col_ = 1;
    if (row_ >= 24) {
        scroll_up();
        row_ = 24;
    } else {
        ++row_;
    }
}

void Screen::put_char(std::uint8_t ch) {
    const bool after_cr = last_was_cr_;
    last_was_cr_ = false;
    switch (ch) {
        case 13:
            new_line();
            last_was_cr_ = true;
            return;
        case 10:
            if (!after_cr) new_line();
            return;
        case 7:
            beep();
            return;
        case 8:
            if (col_ > 1) --col_;
            return;
        case 12:
            clear();
            return;
        default:
            break;
    }
    cells_[row_ - 1][col_ - 1] = Cell{ch, current_attr()};
    if (col_ < kScreenCols) {
        ++col_;
    } else {
        new_line();
    }
}

void Screen::write(std::string_view cp437) {
    // Plain characters short of the last column go straight into their cells (reports show
    // progress for every record); control characters and the wrap take put_char.
    std::size_t i = 0;
    while (i < cp437.size()) {
        const std::uint8_t attr = current_attr();
        for (; i < cp437.size() && col_ < kScreenCols; ++i) {
            const auto ch = static_cast<std::uint8_t>(cp437[i]);
            if (ch == 13 || ch == 10 || ch == 7 || ch == 8 || ch == 12) break;
            cells_[row_ - 1][col_ - 1] = Cell{ch, attr};
            ++col_;
            last_was_cr_ = false;
        }
        if (i < cp437.size()) put_char(static_cast<std::uint8_t>(cp437[i++]));
    }
}

std::string Screen::row_text(int row) const {
    std::string text(kScreenCols, ' ');
    for (int c = 0; c < kScreenCols; ++c) text[c] = static_cast<char>(cells_[row - 1][c].ch);
    return text;
}

}  // namespace velmora
