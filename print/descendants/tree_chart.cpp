// The descendant tree chart (menu letter T): the device, the starting person and the name
// length, then the chart laid out and put out page by page; printed without pause, each
// further strip of the chart's width is laid out again from the data files.
#include <memory>

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "print/descendants/descendant_report.h"
#include "print/descendants/tree_chart.h"
#include "print/shell/person_choice.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// The chart keeps its own page length and writes no left margin.
const ChannelLayout kTreeChannel{66, 66, 66, 66, false};

void set_up_device() {
    open_report_output(kTreeChannel);
    clear_screen();
}

// The starting person by number or name; 0 when the answer was empty.
int ask_starting_person() {
    for (;;) {
        set_up_device();
        print_line();
        print_text("  Print descendant tree chart for: ");
        const PersonChoice choice = choose_person(ask_text_field(2, 37, std::string(40, ' ')));
        if (choice.kind == PersonAnswer::Empty) return 0;
        if (choice.kind == PersonAnswer::Chosen) return choice.number;
    }
}

bool ask_short_names() {
    print_at(5, 1, "Name length = 40 characters or shorten to 25? (40 or 25) ");
    return ask_field(5, 61, "40") == "25";
}

// After the whole chart: printed without pause, the next strip when the chart reaches into
// it. Wide print goes on the same way when pages pause, since its strips have no sheets of
// their own and the levels past the first strip would otherwise never be printed.
bool next_strip(TreeChart& chart) {
    if (device_is_screen() || chart.style == PrintStyle::Sideways) return false;
    if (pausing_pages() && chart.size != PrintSize::Wide) return false;
    const int w = chart.metrics.cell_width;
    const int span = w * levels_per_strip(chart);
    const bool more = w * chart.deepest_level >= chart.strip_offset + span;
    out("\f");
    if (more) chart.strip_offset += span;
    return more;
}

}  // namespace

void poll_tree_escape(TreeChart& chart) {
    if (esc_pressed()) tree_interrupted(chart);
}

void tree_interrupted(TreeChart& chart) {
    flush_chart_lines(chart.running);
    descendant_printout_interrupted();
}

void run_tree_chart() {
    const int number = ask_starting_person();
    if (number == 0) return;
    const PersonRecord& person = read_person(number);
    print_at(2, 37, person.name());
    if (!person.has_marriage()) {
        print_at(4, 1, "This person has no spouse or children to print");
        wait_seconds(4);
        return;
    }
    auto chart = std::make_unique<TreeChart>();
    chart->levels.set_single(1, encode_record_code(number));
    chart->levels.fill_children(2, person);
    chart->short_names = ask_short_names();
    chart->metrics = chart_metrics(chart->short_names);
    chart->line_chars = line_chars_of_options();
    chart->page.page_length = pausing_pages() ? 63 : 66;
    if (device_is_screen() || output.output_device == device::kDiskWithoutCodes) {
        chart->style = PrintStyle::Regular;
        chart->size = PrintSize::Normal;
    }
    do {
        build_tree(*chart);
    } while (next_strip(*chart));
    flush_chart_lines(chart->running);
}

}  // namespace velmora
