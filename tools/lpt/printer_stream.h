// The virtual dot-matrix printer's interpreter: a raw printer stream (Epson 9-pin codes and
// the HP PCL sequences of the printer presets) in, a page model out: text cells at exact head
// positions with their pitch, weight and overprints, graphics as pin columns, and the control
// codes it does not know. No I/O, so it can be tested and fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::lpt {

// Horizontal positions in 1/171600 inch: the cell widths of 10, 12, 16.67 and 17.16 cpi and
// the 60, 80, 120 and 240 dpi graphics columns are whole numbers, so every overprint pass
// lands exactly on the one before. Vertical positions in 1/216 inch, the finest line feed.
constexpr std::int64_t kXPerInch = 171600;
constexpr int kYPerInch = 216;
constexpr int kYPerPin = 3;                    // the pins are 1/72 inch apart
constexpr int kPageHeight = 11 * kYPerInch;    // fan-fold sheets of 11 inches
constexpr std::int64_t kPicaWidth = kXPerInch / 10;

struct TextCell {
    std::int64_t x = 0;      // left edge of the cell, from the left end of the print line
    int y = 0;               // top pin row of the line, from the top of the sheet
    unsigned char byte = 0;  // CP437
    std::int64_t width = kPicaWidth;  // the cell width (the pitch; doubled when expanded)
    bool bold = false;       // emphasised or double-struck by command
    bool underline = false;
    int strikes = 1;         // the same character printed again on the same cell: darker
    bool overprint = false;  // printed over a different character already on the cell
};

// Eight pins fired at once: bit 7 the top pin at y, bit 7-k the pin at y + k * kYPerPin.
struct DotColumn {
    std::int64_t x = 0;
    int y = 0;
    std::int64_t width = kXPerInch / 120;  // the column spacing of its density
    unsigned char pins = 0;
};

struct Page {
    std::vector<TextCell> text;  // blanks too (no ink, but they part the words of a line)
    std::vector<DotColumn> dots;
    // Right end of the ink, in x units: decides letter paper or the wide carriage.
    std::int64_t ink_right = 0;
};

struct UnknownCode {
    std::string name;     // "ESC W (27 87)", "DC3 (19)", "ESC & l 1 O (PCL)"
    long count = 0;
    std::size_t first_offset = 0;
};

struct Printout {
    std::vector<Page> pages;
    std::vector<UnknownCode> unknown;  // in order of first appearance
    long unknown_others = 0;           // further kinds past the list's limit, counted only
    std::vector<std::string> notes;    // cut-off commands, page limit
};

// Interprets a whole stream. Zero bytes are ignored silently; every other byte prints,
// moves the head, changes the mode or is counted as unknown. Bounded: at most kMaxPages, and
// on each page at most kMaxInkPerPage characters and dot columns together (a little more
// than a wide sheet of 240 dpi graphics at 1/216 inch line spacing, 7.8 million); what a
// page cannot take is counted in a note.
constexpr std::size_t kMaxPages = 5000;
constexpr std::size_t kMaxInkPerPage = std::size_t{1} << 23;
struct StreamLimits {
    std::size_t pages = kMaxPages;
    std::size_t ink_per_page = kMaxInkPerPage;
};
Printout interpret_printer_stream(std::string_view bytes, const StreamLimits& limits = {});

// Width of the ink in inches of the page's widest line.
double ink_width_inches(const Page& page);
// Characters per inch of a cell width.
double cells_per_inch(std::int64_t width);

// Which of the characters printed on one cell reads as its text: any other character over a
// blank over an underscore (a name printed over a rule reads as the name, its blanks as word
// breaks); among equals the last printed.
int reading_priority(unsigned char byte);
bool is_blank(unsigned char byte);

// The characters on the line at y as text, one column per `width` from the line's left end,
// each cell read by reading_priority: for tests and summaries.
std::string line_text(const Page& page, int y, std::int64_t width = kPicaWidth);

}  // namespace velmora::lpt
