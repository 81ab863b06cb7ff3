// The running lines the tree chart shows while it works: a progress line for every person
// placed (the name, the line number and the column in print zones of 14) and the short
// notes between pages. A large chart shows tens of thousands of them, of which only the
// last screenful can be seen, so they are kept and written when the screen is used for
// something else, and every few thousand persons so that a terminal shows the work going
// on; the screen ends exactly as if each line had been written at once.
#include <algorithm>
#include <array>
#include <string>

#include "common/platform/console.h"
#include "print/descendants/tree_chart.h"

namespace velmora {
namespace {

constexpr int kWriteEvery = 4096;
constexpr std::size_t kZone = 14;

using ChartLine = ChartLines::Line;

ChartLine& next_line(ChartLines& lines) {
    return lines.kept[static_cast<std::size_t>(lines.pending++ % ChartLines::kKept)];
}

// A number as the system writes it: a leading blank, the digits, a trailing blank.
void append_number(std::string& text, int value) {
    text += ' ';
    text += std::to_string(value);
    text += ' ';
}

std::string line_text(const ChartLine& l) {
    std::string text(l.text.data(), l.length);
    if (!l.progress) return text;
    text += "  ";  // the name ends at column 40; the next zone begins at 43
    append_number(text, l.line);
    text.resize(40 + 2 + kZone, ' ');
    append_number(text, l.col);
    return text;
}

}  // namespace

void show_chart_line(ChartLines& lines, std::string_view text) {
    ChartLine& l = next_line(lines);
    l.length = std::min(text.size(), l.text.size());
    std::copy_n(text.begin(), l.length, l.text.begin());
    l.progress = false;
}

void show_progress(ChartLines& lines, std::string_view name40, int line, int col) {
    ChartLine& l = next_line(lines);
    l.length = std::min<std::size_t>(name40.size(), 40);
    std::copy_n(name40.begin(), l.length, l.text.begin());
    l.line = line;
    l.col = col;
    l.progress = true;
    if (++lines.since_written >= kWriteEvery) flush_chart_lines(lines);
}

void flush_chart_lines(ChartLines& lines) {
    for (int k = std::max(0, lines.pending - ChartLines::kKept); k < lines.pending; ++k)
        print_line(line_text(lines.kept[static_cast<std::size_t>(k % ChartLines::kKept)]));
    lines.pending = 0;
    lines.since_written = 0;
}

}  // namespace velmora
