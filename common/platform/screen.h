// The 80 x 25 text screen as plain data, like the PC's text buffer: each cell holds a
// code-page-437 byte and a PC attribute byte (blink 0x80, background x 16, foreground).
// Back-ends only present or record this grid; all drawing happens here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
};

class Screen {
public:
    // Builds the attribute byte; a foreground of 16 or more blinks.
    static std::uint8_t attribute(int fg, int bg);

    void clear();                        // fills with blanks in the current colour, cursor home
    void locate(int row, int col);       // 1-based, clamped to the grid
    void write(std::string_view cp437);  // writes at the cursor with the control rules below
    void put_char(std::uint8_t ch);      // one byte, same rules as write
    void set_colour(int fg, int bg);
    void set_foreground(int fg);
    void set_border(int colour) { border_ = colour; }
    void show_cursor(bool visible) { cursor_visible_ = visible; }
    void beep() { ++beeps_; }
    void set_monochrome(bool mono) { monochrome_ = mono; }

    const Cell& cell(int row, int col) const { return cells_[row - 1][col - 1]; }
    Cell& cell(int row, int col) { return cells_[row - 1][col - 1]; }
    int row() const { return row_; }
    int col() const { return col_; }
    bool cursor_visible() const { return cursor_visible_; }
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    int border() const { return border_; }
    int beeps() const { return beeps_; }
    bool monochrome() const { return monochrome_; }
    std::uint8_t current_attr() const { return attribute(fg_, bg_); }

    // Text of one row (80 bytes of CP437), for tests and snapshots.
    std::string row_text(int row) const;

private:
    void new_line();
    void scroll_up();

    std::array<std::array<Cell, kScreenCols>, kScreenRows> cells_{};
    int row_ = 1;
    int col_ = 1;
    int fg_ = 7;
    int bg_ = 0;
    int border_ = 0;
    bool cursor_visible_ = false;
    bool last_was_cr_ = false;
    bool monochrome_ = false;
    int beeps_ = 0;
};

}  // namespace velmora
