// The ancestor print driver (menu letter A): the ANCESTOR PRINT menu, the numbering and
// person questions, the gathering and the printing of the chosen format. With the screen as
// output device the screen pedigree is shown instead.
#include "print/ancestors/ancestor_charts.h"

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/ancestors/ancestor_state.h"
#include "print/ancestors/chart_layouts.h"
#include "print/ancestors/chart_rows.h"
#include "print/ancestors/screen_pedigree.h"
#include "print/shell/person_choice.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Takes one ancestor report from its menu to the printed sheets, or hands over to the screen
// pedigree. The chosen row of kFormats steers the rest: which questions are asked, how many
// generations are gathered and which sheets follow the chart. The row's values and the answers go
// into the shared ancestor_settings, which must be reset first and complete before print_format
// runs, as the chart routines are called without arguments. A question left unanswered throws
// ReturnToMenu, so gathering and printing never start.
enum class ChartKind { Wide, Narrow, FullNames };

// One row per format: generations gathered, rows before the chart (text of each), the
// chart, the extension sheet, whether the regular codes follow, and the questions it asks.
struct ChartFormat {
    char letter;
    // Decides in print_format which gathering steps run: 5 needs only collect_ancestors, 6 and 7
    // add a step each.
    int generations;
    int lead_rows;
    const char* lead_text;
    ChartKind chart;
    // Null where the chart is the whole report; print_format then skips the pause as well.
    void (*extension)();
    bool regular_codes;
    bool asks_numbering;
    bool beep_out_of_range;
    int last_generation;
    int rows_per_line;
};

const ChartFormat kFormats[] = {
    {'A', 5, 0, "", ChartKind::Wide, nullptr, true, true, true, 5, 2},
    {'B', 5, 0, "", ChartKind::Narrow, nullptr, false, true, false, 5, 2},
    {'C', 6, 1, " ", ChartKind::Wide, print_generation_6_sheet, true, false, false, 5, 2},
    {'D', 6, 0, "", ChartKind::Narrow, print_generation_6_sheet, false, false, false, 5, 2},
    {'E', 7, 3, "", ChartKind::Wide, print_generation_6_7_sheets, true, false, false, 6, 4},
    {'F', 7, 2, "", ChartKind::Narrow, print_generation_6_7_sheets, false, false, false, 6, 4},
    {'G', 5, 0, "", ChartKind::FullNames, nullptr, true, true, true, 6, 2},
};

const char* const kMenuRows[] = {
    "     ANCESTOR PRINT",
    "",
    "A - Print 5 generations - 132 columns on one sheet",
    "B - Print 5 generations - 70 columns on two sheets",
    "C - Print 6 generations - 132 columns on two sheets",
    "D - Print 6 generations - 70 columns on three sheets",
    "E - Print 7 generations - 132 columns on four sheets",
    "F - Print 7 generations - 70 columns on six sheets",
    "G - Print 4 generations - 132 columns on one sheet (full 40 character names)",
};

// The reference points into kFormats, which lasts as long as the program, so the caller may keep
// it.
const ChartFormat& choose_chart_format() {
    clear_screen();
    int row = 1;
    for (const char* text : kMenuRows) print_at(row++, 1, text);
    print_at(11, 2, "Choose a letter: ");
    const std::string answer = rtrim(ask_field(11, 19, " "));
    // rtrim turns a blank answer into an empty one, and this test must come before answer[0] is
    // read.
    if (answer.empty()) throw ReturnToMenu{};
    const char letter = upper_char(answer[0]);
    // A and B pass on such a printer because print_chart has a buffered form of their charts.
    if (letter != 'A' && letter != 'B' && !printer_overprints()) {
        print_line();
        print_line();
        print_text("A and B are the only routines available for printers that don't backspace or CR");
        wait_seconds(5);
        throw ReturnToMenu{};
    }
    for (const ChartFormat& format : kFormats)
        if (format.letter == letter) return format;
    throw ReturnToMenu{};
}

// Any answer but N or S leaves number_mode as reset_ancestor_settings set it, so the reset has to
// come before this question.
void ask_number_mode() {
    print_at(13, 1, "With Code numbers, No code numbers, or Standardized numbers?  (C N S) ");
    const std::string answer = upper(ask_field(13, 71, "C"));
    if (answer == "N") ancestor_settings.number_mode = 0;
    else if (answer == "S") ancestor_settings.number_mode = 2;
}

// The chosen person's record number; an empty answer or a number outside the person file
// returns to the main menu.
int ask_ancestor_person(bool beep_out_of_range) {
    PersonAnswerRules rules;
    rules.value_chars = 4;
    rules.invalid_number_message = false;
    for (;;) {
        // The 40 blanks wipe the former answer from the field when the question is asked again.
        print_at(15, 1, "Print ancestors of: " + std::string(40, ' '));
        const PersonChoice choice = choose_person(ask_text_field(15, 21, std::string(40, ' ')), rules);
        switch (choice.kind) {
            case PersonAnswer::Chosen: return choice.number;
            // Continues the for loop, not the switch: this is the one result that asks again,
            // while the others return or throw.
            case PersonAnswer::NoneChosen: continue;
            case PersonAnswer::OutOfRange:
                if (beep_out_of_range) beep();
                throw ReturnToMenu{};
            case PersonAnswer::Empty: throw ReturnToMenu{};
        }
    }
}

void print_chart(ChartKind kind) {
    const bool buffered = !printer_overprints();
    switch (kind) {
        case ChartKind::Wide: buffered ? print_wide_chart_buffered() : print_wide_chart(); break;
        case ChartKind::Narrow: buffered ? print_narrow_chart_buffered() : print_narrow_chart(); break;
        // Has no buffered form and needs none: choose_chart_format lets format G through only when
        // the printer overprints.
        case ChartKind::FullNames: print_full_name_chart(); break;
    }
}

void print_format(const ChartFormat& format) {
    // The order matters, since each step reads the parents' positions the one before it filled:
    // generation 6 comes from positions 16-31, and generation 7 from the 32-63 that generation 6
    // has just written. Format E runs all three steps, format C the first two.
    collect_ancestors(ancestor_settings.root_record);
    if (format.generations >= 6) collect_generation_6();
    if (format.generations >= 7) collect_generation_7();
    // Format E puts three empty lines before its chart, format C one line holding a blank.
    for (int k = 0; k < format.lead_rows; ++k) out(std::string(format.lead_text) + options.eol_string);
    print_chart(format.chart);
    if (format.extension) {
        pause_when_asked();
        format.extension();
    }
    if (format.regular_codes) send_regular_codes();
}

}  // namespace

void run_ancestor_charts() {
    if (device_is_screen()) {
        display_ancestors();
        return;
    }
    // The charts keep their own page rules and print no left margin.
    ChannelLayout layout;
    layout.left_margin = false;
    open_report_output(layout);
    // The settings are global; without this a chart printed after format G would keep its
    // full_names and its columns.
    reset_ancestor_settings();

    const ChartFormat& format = choose_chart_format();
    AncestorChartSettings& s = ancestor_settings;
    s.chart_format = format.letter;
    s.last_generation = format.last_generation;
    s.rows_per_line = format.rows_per_line;
    // Set after the reset, which would otherwise undo these columns.
    if (format.chart == ChartKind::FullNames) {
        s.info_column[3] = 49;
        s.info_column[4] = 90;
        s.full_names = true;
    }
    if (format.asks_numbering) ask_number_mode();
    // Must be stored before print_format, which starts gathering from root_record.
    s.root_record = ask_ancestor_person(format.beep_out_of_range);
    print_format(format);
}

}  // namespace velmora
