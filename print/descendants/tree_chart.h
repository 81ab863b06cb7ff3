// The descendant tree chart's state for one run: the metrics fixed by the name length, the
// page being laid out (one printed page of lines at a time), the choices made on the first
// page, and the steps the chart's files offer each other: laying pages out (tree_page.cpp),
// putting a page out (tree_output.cpp), printing it sideways (tree_graphics.cpp) and the
// running lines on the screen (tree_progress.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "print/shell/level_table.h"

namespace velmora {

// Cell width and strip widths of one name length; a strip holds `levels` cells.
struct ChartMetrics {
    int name_length;  // 40, or 25 when names are shortened
    int cell_width;   // W: the cell of level k begins at column (k - 1) x W + 1
    int normal_width, compressed_width, wide_width;
    int normal_levels, compressed_levels, wide_levels;
};
const ChartMetrics& chart_metrics(bool short_names);

constexpr int kChartLevels = 8;

// The five line characters of the options, as bytes.
struct LineChars {
    char horizontal, vertical, corner, right_branch, down_branch;
};
LineChars line_chars_of_options();

// One printed page of chart lines, 322 blank-filled characters each (the first 8 x W are
// used), with one overflow line behind the page. Lines and columns count from 1.
struct TreePage {
    static constexpr int kLineLength = 322;
    static constexpr int kMaxLines = 67;

    std::array<std::array<char, kLineLength>, kMaxLines + 1> lines{};
    // How far each line was written since it was last blanked (kLineLength until the first
    // page starts, the lines being zeros then): a page blanks only that much again.
    std::array<int, kMaxLines + 1> written_to = all_lines_written();
    int n = 1;             // the line being filled; the page is lines 1 to n - 1
    int page_length = 66;  // 66, or 63 when printed pages pause for paper

    char at(int line, int col) const { return lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(col - 1)]; }
    // Blanks what was written and starts again at line 1: the lines behind the one being
    // filled are always blank, so beginning a line needs no clearing of its own.
    void start_page() {
        for (std::size_t line = 0; line < lines.size(); ++line) {
            std::memset(lines[line].data(), ' ', static_cast<std::size_t>(written_to[line]));
            written_to[line] = 0;
        }
        n = 1;
    }
    // Writes text from col on, cut at the end of the line; fill writes ch from column from
    // to column to (both within the line), put one character.
    void write(int line, int col, std::string_view text);
    void fill(int line, int from, int to, char ch) {
        if (from > to) return;
        std::memset(lines[static_cast<std::size_t>(line)].data() + (from - 1), ch, static_cast<std::size_t>(to - from + 1));
        mark_written(line, to);
    }
    void put(int line, int col, char ch) {
        lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(col - 1)] = ch;
        mark_written(line, col);
    }
    void mark_written(int line, int col) {
        int& to = written_to[static_cast<std::size_t>(line)];
        to = std::max(to, col);
    }
    // Up to width characters from col on, fewer where the line ends (none past its end).
    std::string_view columns(int line, int col, int width) const;
    int line_total() const { return n - 1; }

private:
    static constexpr std::array<int, kMaxLines + 1> all_lines_written() {
        std::array<int, kMaxLines + 1> to{};
        to.fill(kLineLength);
        return to;
    }
};

// The running lines the chart shows while it works (tree_progress.cpp): the last screenful
// kept, `pending` of them not yet written, `since_written` progress lines since the screen
// was last written.
struct ChartLines {
    static constexpr int kKept = 24;  // each line takes one row; 24 scroll every earlier row away
    struct Line {
        std::array<char, 64> text{};
        std::size_t length = 0;
        int line = 0, col = 0;  // a progress line: its numbers follow the 40-character name in text
        bool progress = false;
    };
    std::array<Line, kKept> kept{};
    int pending = 0;
    int since_written = 0;
};

enum class PrintStyle { NotChosen, Regular, Sideways };
enum class PrintSize { Normal, Compressed, Wide };

struct TreeChart {
    ChartMetrics metrics{};
    bool short_names = false;
    LineChars line_chars{};
    TreePage page;
    LevelTable levels;                         // level 1: the starting person
    std::array<int, kChartLevels + 1> more_siblings{};  // levels 2 to 8
    int deepest_level = 2;
    PrintStyle style = PrintStyle::NotChosen;
    PrintSize size = PrintSize::Normal;
    int strip_offset = 1;  // first column printed by a regular page
    bool glyphs_loaded = false;
    std::string short_name;  // the shortened name of the person being placed
    ChartLines running;
};

// Lays the whole chart out page by page from the starting person in level 1 (its children
// in level 2), putting each full page out as it goes and the last one at the end.
void build_tree(TreeChart& chart);
// The running lines shown while the chart works (tree_progress.cpp): a line of text, a
// progress line for a person placed, and writing out those not yet on the screen (before
// the screen is used otherwise).
void show_chart_line(ChartLines& lines, std::string_view text);
void show_progress(ChartLines& lines, std::string_view name40, int line, int col);
void flush_chart_lines(ChartLines& lines);
// Joins the line characters of the page at the connector columns ("-preparing lines-").
void prepare_lines(TreeChart& chart);
// Step after preparing: the style and size questions on the first page, then the screen
// window, regular printing or sideways printing of the page.
void output_tree_page(TreeChart& chart);
void print_sideways(TreeChart& chart);

// Levels per strip and strip width of the chosen size.
int levels_per_strip(const TreeChart& chart);
int strip_width(const TreeChart& chart);
// Printed pages pause for paper: the option Pause, except on the screen.
bool pausing_pages();

// Polls the keyboard; Esc ends the chart (with a note on the printer) and returns to the menu.
void poll_tree_escape(TreeChart& chart);
[[noreturn]] void tree_interrupted(TreeChart& chart);

}  // namespace velmora
