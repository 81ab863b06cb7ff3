// Putting a laid-out tree page out: the style and size questions on the first printed page,
// the scrollable screen window, and regular printing of the page in the width of its size,
// whole or (when pages pause for paper) in strips of that width, each on its own sheet.
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_report.h"
#include "print/shell/report_questions.h"
#include "print/descendants/tree_chart.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

constexpr int kWindowLines = 23;
constexpr int kWindowStep = 22;
const char* const kWindowPrompt = "Use arrow keys to shift  LEFT  RIGHT  UP  DOWN, or push enter to continue ";

// The first printed page: style, then size for regular print. Q ends the run unprinted.
void choose_style_and_size(TreeChart& chart) {
    flush_chart_lines(chart.running);
    print_line();
    print_text("  (R)egular print or (S)ideways or (Q)uit ");
    const std::string style = line_input();
    if (answer_is(style, 'Q')) throw ReturnToMenu{};
    chart.style = answer_is(style, 'S') ? PrintStyle::Sideways : PrintStyle::Regular;
    print_line();
    print_line(chart.style == PrintStyle::Sideways ? "  Sideways" : "  Regular");
    print_line();
    send_regular_codes();
    if (chart.style == PrintStyle::Sideways) return;
    print_text("  (N)ormal size or (C)ompressed or (W)ide carriage compressed ");
    const std::string size = line_input();
    chart.size = answer_is(size, 'C') ? PrintSize::Compressed : answer_is(size, 'W') ? PrintSize::Wide : PrintSize::Normal;
    if (chart.size == PrintSize::Wide) print_line("Wide carriage printer - compress print");
    if (chart.size != PrintSize::Normal) send_compress_codes();
}

void draw_window(const TreeChart& chart, int first_line, int first_col) {
    clear_screen();
    const int last_line = std::min(first_line + kWindowLines - 1, chart.page.line_total());
    for (int line = first_line; line <= last_line; ++line)
        print_at(line - first_line + 1, 1, fit_width(chart.page.columns(line, first_col, chart.metrics.normal_width),
                                                     static_cast<std::size_t>(chart.metrics.normal_width)));
    print_at(25, 3, kWindowPrompt);
}

// The page on the screen, 23 lines of the normal width at a time, moved by the arrows.
// Esc ends the chart as it does while the chart is laid out.
void screen_window(TreeChart& chart) {
    const int w = chart.metrics.cell_width;
    int first_line = 1;
    int first_col = chart.strip_offset;
    flush_chart_lines(chart.running);
    draw_window(chart, first_line, first_col);
    for (;;) {
        const Key key = read_key();
        if (key == kEnter) break;
        if (key == kEsc) tree_interrupted(chart);
        if (!key.extended()) continue;
        switch (key.scan) {
            case scan::kRight: first_col = (first_col == 1 ? 0 : first_col) + w; break;
            case scan::kLeft:
                first_col -= w;
                if (first_col <= 4) first_col = 1;
                break;
            case scan::kUp:
                if (first_line >= kWindowLines) first_line -= kWindowStep;
                break;
            case scan::kDown:
                if (first_line + kWindowStep < chart.page.line_total()) first_line += kWindowStep;
                break;
            default: continue;
        }
        draw_window(chart, first_line, first_col);
    }
    clear_screen();
    print_at(25, 1, std::string(79, ' '));
    locate(1, 1);
}

// The page's lines, cut to the strip, go out together; Esc after a line still stops the
// printout behind that line.
void print_lines(TreeChart& chart, int first_col, int width, bool poll) {
    std::string text;
    text.reserve(static_cast<std::size_t>(chart.page.line_total() * (width + 2)));
    for (int line = 1; line <= chart.page.line_total(); ++line) {
        text += chart.page.columns(line, first_col, width);
        text += output.line_end;
        if (poll && esc_pressed()) {
            out(text);
            tree_interrupted(chart);
        }
    }
    out(text);
}

// Strips 0 to 3 (normal) or 0 to 2 (compressed) of the page, each on its own sheet; a strip
// after the first only when the chart reaches past the levels before it.
void print_strips(TreeChart& chart) {
    const int width = strip_width(chart);
    const int levels = levels_per_strip(chart);
    const int strips = chart.size == PrintSize::Normal ? 4 : 3;
    for (int s = 0; s < strips; ++s) {
        if (s > 0 && s * levels >= chart.deepest_level) break;
        if (s > 0 && device_is_printer()) {
            flush_chart_lines(chart.running);
            paper_pause("Load next page and push <enter> ");
        }
        print_lines(chart, s * width + 1, width, s == 0);
        out("\f");
    }
    chart.deepest_level = 2;
}

void print_regular(TreeChart& chart) {
    if (chart.size != PrintSize::Wide && pausing_pages()) {
        print_strips(chart);
        return;
    }
    print_lines(chart, chart.strip_offset, strip_width(chart), true);
}

}  // namespace

int levels_per_strip(const TreeChart& chart) {
    const ChartMetrics& m = chart.metrics;
    return chart.size == PrintSize::Wide ? m.wide_levels : chart.size == PrintSize::Compressed ? m.compressed_levels : m.normal_levels;
}

int strip_width(const TreeChart& chart) {
    const ChartMetrics& m = chart.metrics;
    return chart.size == PrintSize::Wide ? m.wide_width : chart.size == PrintSize::Compressed ? m.compressed_width : m.normal_width;
}

bool pausing_pages() { return options.Pause == 1 && !device_is_screen(); }

void output_tree_page(TreeChart& chart) {
    prepare_lines(chart);
    if (chart.style == PrintStyle::NotChosen) {
        choose_style_and_size(chart);
    } else {
        show_chart_line(chart.running, "-Printing-");
        if (chart.size == PrintSize::Wide) send_compress_codes();
    }
    if (device_is_screen()) {
        screen_window(chart);
    } else if (chart.style == PrintStyle::Sideways) {
        print_sideways(chart);
    } else {
        print_regular(chart);
    }
}

}  // namespace velmora
