// The descendant list (menu letter D): the device, the starting person, the options
// dialogue, then a depth-first walk through the listing level table that lists each person
// before its children, down to level 20, and the end or interruption of the report.
#include "print/descendants/descendant_list.h"

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_report.h"
#include "print/shell/person_choice.h"
#include "print/shell/report_output.h"
#include "print/shell/report_questions.h"

namespace velmora {
namespace {

const std::string kFortyBlanks(40, ' ');
constexpr int kLastListedLevel = 20;

// No left margin; 54 lines a page on the printer and on disk with codes, none on disk
// without codes; 57 on every printed device when the generation bar is off.
ChannelLayout list_layout() {
    ChannelLayout layout;
    const bool no_bar = options.ShoGN == 0;
    layout.printer_page_length = no_bar ? 57 : 54;
    layout.screen_page_length = 17;
    layout.disk_with_codes_page_length = no_bar ? 57 : 54;
    layout.disk_without_codes_page_length = no_bar ? 57 : 30000;
    layout.left_margin = false;
    return layout;
}

void set_up_device(DescendantListState& s, bool display_mode) {
    s.display_mode = display_mode;
    if (display_mode) {
        clear_screen();
        open_report_output(list_layout());
        print_at(1, 1, "Display decendents of: ");
        return;
    }
    open_report_output(list_layout());
    clear_screen();
    print_at(1, 1, "Print decendents of: ");
}

void take_starting_person(DescendantListState& s, int number) {
    const PersonRecord person = read_person(number);
    print_at(1, 24, person.name() + " #" + number_text(number));
    if (!person.has_marriage()) {
        locate(2, 1);
        print_text("This person has no children to print");
        wait_seconds(4);
        throw ReturnToMenu{};
    }
    s.starting_name = person.name();
    s.listing.set_single(0, encode_record_code(number));
    s.listing.fill_children(1, person);
    s.relative = s.listing;
}

// A question at column 1 of its row, answered in a field holding the default.
std::string ask(int row, const std::string& question, int col, const std::string& default_answer) {
    print_at(row, 1, question);
    return ask_field(row, col, default_answer);
}

void ask_options(DescendantListState& s) {
    DescendantListOptions& o = s.options;
    o.print_code_numbers_list = answer_is(ask(3, "Do you want each person's code number printed?", 50, "N"), 'Y');
    const std::string label = fit_width(options.field_labels[kOthr4], 9);
    o.print_extra_field = answer_is(ask(4, "Do you want the " + label + " field printed?", 45, "N"), 'Y');
    o.blank_line_after_person = answer_is(ask(5, "Do you want a blank line after each person?", 45, "N"), 'Y');
    if (!s.display_mode) {
        const int length = integer_value(ask(6, "What is maximum length of a printed line? ", 45, "132"));
        o.max_line_length = length < 80 ? 132 : length;
        if (o.max_line_length >= 120) s.message_indent = std::string(30, ' ');
    }
    o.message_line_mode = message_mode_answer(ask(7, "Print which message lines?  (A=ALL  N=NONE  *=ONLY *)", 55, "N"));
    if (!s.display_mode) o.date_on_each_page = !answer_is(ask(8, "Do you want today's date on each page?", 40, "Y"), 'N');
    o.compute_relationships = answer_is(ask(9, "Do you want relationships computed and printed?", 49, "N"), 'Y');
    if (o.compute_relationships) choose_related_person(s);
    if (answer_is(ask(17, "Are the above OK?", 20, "Y"), 'N')) throw ReturnToMenu{};
}

void start_output(DescendantListState& s) {
    if (s.display_mode) {
        set_colour(options.DataF, options.FormB);
        clear_screen();
    } else if (device_is_printer()) {
        print_line();
        print_text("Set paper to top of form, then push <enter> ");
        line_input();
    }
    start_page(s);
}

// Pre-order: each person, then all descendants of its first child before its second child.
// A person who is their own ancestor (damaged data) is not listed again.
void walk_descendants(DescendantListState& s, const PersonRecord& starting_person) {
    LevelTable& table = s.listing;
    list_person(s, starting_person, 0);
    PersonRecord person;  // a copy: listing reads the spouses into the person buffer
    int level = 1;
    for (;;) {
        const RecordCode code = table.advance(level);
        if (code.blank()) {
            if (--level == 0) return;
            continue;
        }
        if (table.on_line_above(level, code)) continue;
        person = read_person(decode_record_code(code));
        table.fill_children(level + 1, person);
        list_person(s, person, level);
        report_polls_for_escape();
        if (esc_pressed()) descendant_printout_interrupted();
        if (level + 1 > kLastListedLevel) {
            write_too_many_levels();
            continue;
        }
        ++level;
    }
}

void end_report(const DescendantListState& s) {
    if (s.display_mode) ask_more_or_stop();
    out("\f\r\n");
}

}  // namespace

int ask_list_person(int row, int col) {
    for (;;) {
        print_at(row, col, kFortyBlanks);
        const PersonChoice choice = choose_person(ask_text_field(row, col, kFortyBlanks));
        if (choice.kind == PersonAnswer::Empty) throw ReturnToMenu{};
        if (choice.kind == PersonAnswer::Chosen) return choice.number;
    }
}

void run_descendant_list(bool display_mode) {
    DescendantListState s;
    set_up_device(s, display_mode);
    const int number = ask_list_person(1, 24);
    take_starting_person(s, number);
    ask_options(s);
    start_output(s);
    const PersonRecord starting_person = read_person(number);
    walk_descendants(s, starting_person);
    end_report(s);
}

}  // namespace velmora
