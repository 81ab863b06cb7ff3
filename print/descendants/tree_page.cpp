// Laying the tree chart out: the walk over the level table, placing each person on the
// page with its connecting lines, ending lines and pages, and joining the line characters
// at the connector columns before a page is put out.
#include <algorithm>

#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"
#include "print/descendants/tree_chart.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// name length, W, normal / compressed / wide width, levels per normal / compressed / wide strip
constexpr ChartMetrics kFullNames{40, 40, 80, 120, 200, 2, 3, 5};
constexpr ChartMetrics kShortNames{25, 26, 78, 130, 208, 3, 5, 8};

int cell_column(const TreeChart& chart, int level) { return (level - 1) * chart.metrics.cell_width + 1; }
// Six columns before the cell of level k (k >= 2), where its sibling line runs down.
int connector_column(const TreeChart& chart, int level) { return (level - 1) * chart.metrics.cell_width - 5; }

void fill_run(TreePage& page, int line, int from, int to, char ch) {
    page.fill(line, std::max(from, 1), std::min(to, TreePage::kLineLength), ch);
}

void write_sibling_lines(TreeChart& chart, int deepest) {
    TreePage& page = chart.page;
    int last = 0;
    for (int level = 2; level <= deepest; ++level) {
        if (chart.more_siblings[static_cast<std::size_t>(level)] != 1) continue;
        last = connector_column(chart, level);
        page.lines[static_cast<std::size_t>(page.n)][static_cast<std::size_t>(last - 1)] = chart.line_chars.vertical;
    }
    if (last > 0) page.mark_written(page.n, last);
}

// Begins the next line; a line past the page length is the overflow line: it gets the
// sibling lines too (the page's last line joins them), the page goes out, and line 1 of the
// next page starts with them.
void begin_line(TreeChart& chart, int level) {
    TreePage& page = chart.page;
    ++page.n;
    if (page.n > page.page_length) {
        write_sibling_lines(chart, level);
        output_tree_page(chart);
        page.start_page();
    }
    write_sibling_lines(chart, level);
}

void place_person(TreeChart& chart, int level, int slot, std::string_view name40) {
    TreePage& page = chart.page;
    const int col = cell_column(chart, level);
    chart.deepest_level = std::max(chart.deepest_level, level);
    page.write(page.n, col, name40);
    if (level > 1 && slot != 1) fill_run(page, page.n, col - 5, col - 1, chart.line_chars.horizontal);
    show_progress(chart.running, name40, page.n, col);
    const bool more = level > 1 && !chart.levels.at(level, slot + 1).blank();
    if (level > 1) chart.more_siblings[static_cast<std::size_t>(level)] = more ? 1 : 0;
    if (level < kChartLevels && !chart.levels.at(level + 1, 1).blank()) {
        // The first child goes on this line: a line runs from the name to the child's cell.
        const std::size_t last = name40.find_last_not_of(' ');
        const int from = last == std::string::npos ? col : col + static_cast<int>(last) + 1;
        fill_run(page, page.n, from, col + chart.metrics.cell_width + 1, chart.line_chars.horizontal);
        return;
    }
    begin_line(chart, level);
    if (!more) begin_line(chart, level);  // a spacer line under the last of a family
}

// The person's 40-character name, read in place, or shortened to 25 and padded to 40 (kept
// in the chart until the next person).
std::string_view chart_name(TreeChart& chart, const PersonRecord& person) {
    const std::string_view name = person.name_view();
    if (!chart.short_names) return name;
    chart.short_name = fit_width(fit_name(std::string(name), 25), 40);
    return chart.short_name;
}

// Reads the person of a level slot, fills the next level with its children (none below the
// last level drawn, and none for a person who in damaged data is its own ancestor) and
// places it.
void handle_person(TreeChart& chart, int level, RecordCode code) {
    const PersonRecord& person = read_person(decode_record_code(code));
    const std::string_view name = chart_name(chart, person);
    if (level < kChartLevels && !chart.levels.on_line_above(level, code)) {
        chart.levels.fill_children(level + 1, person);
    } else {
        chart.levels.clear(level + 1);
    }
    place_person(chart, level, chart.levels.cursor[static_cast<std::size_t>(level)], name);
    poll_tree_escape(chart);
}

}  // namespace

const ChartMetrics& chart_metrics(bool short_names) { return short_names ? kShortNames : kFullNames; }

LineChars line_chars_of_options() {
    const auto byte = [](int value) { return static_cast<char>(value & 0xFF); };
    return {byte(options.Horz), byte(options.Vert), byte(options.Cor), byte(options.Right), byte(options.Down)};
}

void TreePage::write(int line, int col, std::string_view text) {
    const int room = kLineLength - (col - 1);
    if (room <= 0) return;
    text = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(room)));
    std::copy(text.begin(), text.end(), lines[static_cast<std::size_t>(line)].begin() + (col - 1));
    int& to = written_to[static_cast<std::size_t>(line)];
    to = std::max(to, col - 1 + static_cast<int>(text.size()));
}

std::string_view TreePage::columns(int line, int col, int width) const {
    if (col > kLineLength) return {};
    const int count = std::min(width, kLineLength - (col - 1));
    return {lines[static_cast<std::size_t>(line)].data() + (col - 1), static_cast<std::size_t>(count)};
}

void build_tree(TreeChart& chart) {
    TreePage& page = chart.page;
    LevelTable& levels = chart.levels;
    page.start_page();
    show_chart_line(chart.running, "");
    show_chart_line(chart.running, "Loading print array");
    place_person(chart, 1, 1, chart_name(chart, read_person(decode_record_code(levels.at(1, 1)))));
    int level = 2;
    levels.cursor[2] = 0;
    while (level >= 2) {
        const RecordCode code = levels.advance(level);
        if (code.blank()) {
            --level;  // the level is done: back to the next sibling of its parent
            continue;
        }
        handle_person(chart, level, code);
        if (level < kChartLevels) levels.cursor[static_cast<std::size_t>(++level)] = 0;
    }
    // A chart whose lines filled its last page exactly leaves nothing for another sheet.
    if (page.line_total() > 0) output_tree_page(chart);
}

void prepare_lines(TreeChart& chart) {
    show_chart_line(chart.running, "-preparing lines-");
    TreePage& page = chart.page;
    const LineChars& lc = chart.line_chars;
    const int w = chart.metrics.cell_width;
    // Past what a line was written to it is blank: nothing to join there, unless the line
    // characters are blanks themselves.
    const bool blank_line_chars = lc.horizontal == ' ' || lc.vertical == ' ';
    for (int r = 1; r <= page.line_total(); ++r) {
        const int last = blank_line_chars ? TreePage::kLineLength : page.written_to[static_cast<std::size_t>(r)];
        for (int i = 1; i <= kChartLevels; ++i) {
            const int j = i * w - 5;
            if (j > last) break;
            const char was = page.at(r, j);
            if (was != lc.horizontal && was != lc.vertical) continue;  // no line to join here
            char ch = was;
            const char below = page.at(r + 1, j);
            const char right = page.at(r, j + 1);
            if (ch == lc.horizontal && below == lc.vertical) ch = lc.down_branch;
            if (ch == lc.vertical && below != lc.vertical && right == lc.horizontal) ch = lc.corner;
            if (ch == lc.vertical && right == lc.horizontal) ch = lc.right_branch;
            // Line characters set to blanks join in blank columns too.
            if (ch != was) page.put(r, j, ch);
        }
    }
    if (device_is_screen()) {
        flush_chart_lines(chart.running);
        clear_screen();
    }
}

}  // namespace velmora
