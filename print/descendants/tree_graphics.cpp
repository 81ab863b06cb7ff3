// Sideways printing of a tree page as dot graphics: one printer pass per character column
// of the page, the page's lines running along the paper from the last to the first, each
// character drawn from the glyph table, so the chart's full width fits down the sheet.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/options/options.h"
#include "common/platform/console.h"
#include "print/descendants/tree_chart.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

constexpr int kGlyphBytes = 11;
constexpr int kFirstLineGlyph = 95;  // horizontal, vertical, corner, right branch, down branch
constexpr int kBytesPerLine = 14;    // a glyph and three spacing bytes

// The glyphs of the characters 32 to 126, then of the five line characters; each glyph is
// 11 column bytes, the character's rows from the bottom up, bit 7 the top pin of the head.
constexpr std::uint8_t kGlyphs[100][kGlyphBytes] = {
    {0,0,0,0,0,0,0,0,0,0,0},  // 32 ' '
    {0,0,4,4,0,0,4,4,4,4,4},  // 33 '!'
    {0,0,0,0,0,0,0,10,10,10,10},  // 34 '"'
    {0,0,10,10,31,10,10,31,10,10,0},  // 35 '#'
    {0,0,4,30,5,5,14,20,20,15,4},  // 36 '$'
    {0,0,19,19,8,8,4,2,2,25,25},  // 37 '%'
    {0,0,13,18,18,23,12,10,10,10,4},  // 38 '&'
    {0,0,0,0,0,0,0,4,2,2,6},  // 39 '''
    {0,0,2,4,4,8,8,8,4,4,2},  // 40 '('
    {0,0,8,4,4,2,2,2,4,4,8},  // 41 ')'
    {0,0,4,4,21,14,4,14,21,4,4},  // 42 '*'
    {0,0,0,4,4,4,31,4,4,4,0},  // 43 '+'
    {8,4,4,12,12,0,0,0,0,0,0},  // 44 ','
    {0,0,0,0,0,0,31,0,0,0,0},  // 45 '-'
    {0,0,12,12,0,0,0,0,0,0,0},  // 46 '.'
    {0,0,16,16,8,8,4,4,2,2,1},  // 47 '/'
    {0,0,12,18,17,17,17,17,17,9,6},  // 48 '0'
    {0,0,14,4,4,4,4,4,4,12,4},  // 49 '1'
    {0,0,31,16,8,4,2,1,1,17,14},  // 50 '2'
    {0,0,14,17,1,1,2,4,2,1,31},  // 51 '3'
    {0,0,2,2,2,31,18,18,10,6,2},  // 52 '4'
    {0,0,14,17,1,1,14,16,16,16,31},  // 53 '5'
    {0,0,14,17,17,17,30,16,8,4,2},  // 54 '6'
    {0,0,8,8,8,8,8,4,2,1,31},  // 55 '7'
    {0,0,14,17,17,17,14,17,17,17,14},  // 56 '8'
    {0,0,4,4,2,2,15,17,17,17,14},  // 57 '9'
    {0,0,12,12,0,0,12,12,0,0,0},  // 58 ':'
    {8,4,4,12,12,0,0,12,12,0,0},  // 59 ';'
    {0,0,1,2,4,8,16,8,4,2,1},  // 60 '<'
    {0,0,0,0,31,0,0,0,31,0,0},  // 61 '='
    {0,0,16,8,4,2,1,2,4,8,16},  // 62 '>'
    {0,0,4,0,0,4,2,1,17,17,14},  // 63 '?'
    {0,0,15,16,16,23,21,23,17,17,14},  // 64 '@'
    {0,0,17,17,17,31,17,17,17,10,4},  // 65 'A'
    {0,0,30,17,17,17,30,18,17,17,30},  // 66 'B'
    {0,0,14,17,16,16,16,16,16,17,14},  // 67 'C'
    {0,0,28,18,17,17,17,17,17,18,28},  // 68 'D'
    {0,0,31,16,16,16,30,16,16,16,31},  // 69 'E'
    {0,0,16,16,16,16,30,16,16,16,31},  // 70 'F'
    {0,0,14,17,17,19,16,16,16,17,14},  // 71 'G'
    {0,0,17,17,17,17,31,17,17,17,17},  // 72 'H'
    {0,0,31,4,4,4,4,4,4,4,31},  // 73 'I'
    {0,0,12,18,18,2,2,2,2,2,7},  // 74 'J'
    {0,0,17,18,20,24,16,24,20,18,17},  // 75 'K'
    {0,0,31,16,16,16,16,16,16,16,16},  // 76 'L'
    {0,0,17,17,17,17,21,21,27,17,17},  // 77 'M'
    {0,0,17,19,19,21,21,21,25,25,17},  // 78 'N'
    {0,0,14,17,17,17,17,17,17,17,14},  // 79 'O'
    {0,0,16,16,16,16,30,17,17,17,30},  // 80 'P'
    {0,0,13,18,21,17,17,17,17,17,14},  // 81 'Q'
    {0,0,17,17,18,18,30,17,17,17,30},  // 82 'R'
    {0,0,14,17,1,1,14,16,16,17,14},  // 83 'S'
    {0,0,4,4,4,4,4,4,4,4,31},  // 84 'T'
    {0,0,14,17,17,17,17,17,17,17,17},  // 85 'U'
    {0,0,4,10,10,17,17,17,17,17,17},  // 86 'V'
    {0,0,17,27,27,21,21,17,17,17,17},  // 87 'W'
    {0,0,17,17,10,10,4,4,10,17,17},  // 88 'X'
    {0,0,4,4,4,4,4,10,17,17,17},  // 89 'Y'
    {0,0,31,16,8,8,4,2,2,1,31},  // 90 'Z'
    {0,0,14,8,8,8,8,8,8,8,14},  // 91 '['
    {0,0,1,1,2,2,4,4,8,8,16},  // 92 '\'
    {0,0,14,2,2,2,2,2,2,2,14},  // 93 ']'
    {0,0,0,0,0,0,0,0,17,10,4},  // 94 '^'
    {31,0,0,0,0,0,0,0,0,0,0},  // 95 '_'
    {0,0,0,0,0,0,0,2,4,4,6},  // 96 '`'
    {0,0,15,18,18,14,2,2,12,0,0},  // 97 'a'
    {0,0,28,18,18,18,18,28,16,16,16},  // 98 'b'
    {0,0,12,18,16,16,16,18,12,0,0},  // 99 'c'
    {0,0,14,18,18,18,18,14,2,2,2},  // 100 'd'
    {0,0,14,16,16,30,18,18,12,0,0},  // 101 'e'
    {0,0,8,8,8,8,30,8,8,8,6},  // 102 'f'
    {28,2,2,14,18,18,18,18,14,0,0},  // 103 'g'
    {0,0,18,18,18,18,18,28,16,16,16},  // 104 'h'
    {0,0,14,4,4,4,4,12,0,0,4},  // 105 'i'
    {28,2,2,2,2,2,2,6,0,0,2},  // 106 'j'
    {0,0,18,20,24,16,24,20,18,16,16},  // 107 'k'
    {0,0,14,4,4,4,4,4,4,4,12},  // 108 'l'
    {0,0,21,21,21,21,21,21,30,0,0},  // 109 'm'
    {0,0,18,18,18,18,18,18,28,0,0},  // 110 'n'
    {0,0,12,18,18,18,18,18,12,0,0},  // 111 'o'
    {16,16,16,28,18,18,18,18,28,0,0},  // 112 'p'
    {2,2,2,14,18,18,18,18,14,0,0},  // 113 'q'
    {0,0,16,16,16,16,16,24,22,0,0},  // 114 'r'
    {0,0,28,2,2,12,16,16,14,0,0},  // 115 's'
    {0,0,6,8,8,8,8,8,30,8,8},  // 116 't'
    {0,0,15,18,18,18,18,18,18,0,0},  // 117 'u'
    {0,0,4,10,17,17,17,17,17,0,0},  // 118 'v'
    {0,0,17,27,21,21,17,17,17,0,0},  // 119 'w'
    {0,0,17,17,10,4,10,17,17,0,0},  // 120 'x'
    {28,2,2,14,18,18,18,18,18,0,0},  // 121 'y'
    {0,0,30,16,16,8,4,2,30,0,0},  // 122 'z'
    {0,0,6,8,8,8,16,8,8,8,6},  // 123 '{'
    {0,0,4,4,4,4,0,4,4,4,4},  // 124 '|'
    {0,0,12,2,2,2,1,2,2,2,12},  // 125 '}'
    {0,0,0,0,0,0,0,0,0,22,9},  // 126 '~'
    {0,0,0,0,0,255,0,0,0,0,0},  // horizontal line
    {8,8,8,8,8,8,8,8,8,8,8},  // vertical line
    {0,0,0,0,0,15,8,8,8,8,8},  // corner
    {8,8,8,8,8,15,8,8,8,8,8},  // vertical line with branch to the right
    {8,8,8,8,8,255,0,0,0,0,0},  // horizontal line with branch down
};

// Characters 128 to 165 print as the letter without its accent; a blank for the signs and
// for what has no glyph (control characters, 127, other characters of 128 and above).
constexpr char kAccentFold[] = "CueaaaaceeeiiiAAEaAooouuyOU    faiounN";
static_assert(sizeof kAccentFold == 165 - 128 + 2);

int glyph_index(unsigned char ch, const LineChars& lc) {
    if (ch >= 128) {
        const char line_chars[] = {lc.horizontal, lc.vertical, lc.corner, lc.right_branch, lc.down_branch};
        for (int i = 0; i < 5; ++i)
            if (static_cast<unsigned char>(line_chars[i]) == ch) return kFirstLineGlyph + i;
        if (ch > 165) return 0;
        ch = static_cast<unsigned char>(kAccentFold[ch - 128]);
    }
    return ch >= 32 && ch < 127 ? ch - 32 : 0;
}

// What one character of a page line sends: its glyph and three spacing bytes, zeros for a
// character, the glyph's last byte for a line character so that lines join across cells.
using GlyphCell = std::array<char, kBytesPerLine>;

std::array<GlyphCell, 256> glyph_cells(const LineChars& lc) {
    std::array<GlyphCell, 256> cells{};
    for (int ch = 0; ch < 256; ++ch) {
        const int g = glyph_index(static_cast<unsigned char>(ch), lc);
        const std::uint8_t* glyph = kGlyphs[g];
        GlyphCell& cell = cells[static_cast<std::size_t>(ch)];
        std::copy_n(glyph, kGlyphBytes, cell.begin());
        std::fill(cell.begin() + kGlyphBytes, cell.end(), static_cast<char>(g >= kFirstLineGlyph ? glyph[kGlyphBytes - 1] : 0));
    }
    return cells;
}

// Which columns of the page hold anything but blanks (read line by line).
std::vector<bool> used_columns(const TreePage& page, int last_col) {
    std::vector<bool> used(static_cast<std::size_t>(last_col + 1), false);
    for (int line = 1; line <= page.line_total(); ++line)
        for (int col = 1; col <= last_col; ++col)
            if (page.at(line, col) != ' ') used[static_cast<std::size_t>(col)] = true;
    return used;
}

// One pass: the graphics command, then the column's characters from the page's last line
// to its first, then the line end.
void append_pass(std::string& bytes, const TreeChart& chart, const std::array<GlyphCell, 256>& cells, int col) {
    const int lines = chart.page.line_total();
    const int count = kBytesPerLine * lines;
    bytes += "\x1bL";
    bytes += static_cast<char>(count % 256);
    bytes += static_cast<char>(count / 256);
    std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(count));
    for (int line = lines; line >= 1; --line, at += kBytesPerLine) {
        const GlyphCell& cell = cells[static_cast<unsigned char>(chart.page.at(line, col))];
        std::memcpy(&bytes[at], cell.data(), kBytesPerLine);
    }
    bytes += output.line_end;
}

}  // namespace

void print_sideways(TreeChart& chart) {
    if (!chart.glyphs_loaded) {
        show_chart_line(chart.running, "One moment . . .");
        chart.glyphs_loaded = true;
    }
    flush_chart_lines(chart.running);
    locate(cursor_row(), 1);
    print_text("Printing         ");
    const std::array<GlyphCell, 256> cells = glyph_cells(chart.line_chars);
    const int last_col = chart.deepest_level * chart.metrics.cell_width;
    const std::vector<bool> used = used_columns(chart.page, last_col);
    // The page goes out whole; Esc before a pass sends the passes before it.
    std::string bytes = std::string("\x1b" "3") + static_cast<char>(options.Grfsp & 0xFF);
    bytes.reserve(static_cast<std::size_t>(last_col * (kBytesPerLine * chart.page.line_total() + 8)));
    for (int col = 1; col <= last_col; ++col) {
        if (!used[static_cast<std::size_t>(col)]) {
            bytes += output.line_end;  // a blank column only moves the paper on
            continue;
        }
        if (esc_pressed()) {
            out(bytes);
            tree_interrupted(chart);
        }
        append_pass(bytes, chart, cells, col);
    }
    bytes += output.line_end + "\x1b" "2\r\f";
    out(bytes);
    chart.deepest_level = 2;
}

}  // namespace velmora
