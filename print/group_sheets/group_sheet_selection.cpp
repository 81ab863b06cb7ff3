// Who gets a sheet: one person by number or name, every person in the file, or a person
// and all descendants down seven generations, walked depth first through level lists.
// Every run ends by closing the last page and returning to the main menu.
#include "print/group_sheets/group_sheets.h"

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/group_sheets/group_sheet_layouts.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/shell/level_table.h"
#include "print/shell/person_choice.h"
#include "print/shell/report_output.h"
#include "print/shell/report_questions.h"

namespace velmora {
namespace {

// The chosen person is on level 1; levels 2-8 are visited, level 9 is filled but never.
constexpr int kFirstLevel = 2, kLastLevel = 9;

void print_sheet(const PersonRecord& person, int number, SheetBuffers& buffers) {
    if (group_sheet_settings.sheet_kind == 'E') print_extended_group_sheet(person, number, buffers);
    else print_group_sheet(person, number);
}

[[noreturn]] void finish_group_sheets() {
    if (!group_sheet_settings.form_feed_each_family && output.line_count > 0) report_end();
    throw ReturnToMenu{};
}

void clear_row(int row) { print_at(row, 1, std::string(78, ' ')); }

void show_progress(int number, const PersonRecord& person) {
    if (device_is_screen()) return;
    show_progress_at(15, 9, number_text(number) + person.name());
}

[[noreturn]] void print_all_group_sheets(SheetBuffers& buffers) {
    report_polls_for_escape();
    print_at(19, 2, "Push ESC to cancel printing");
    if (device_is_screen()) clear_screen();
    for (int n = 1; n <= data.person_count - 1; ++n) {
        check_escape();
        const PersonRecord& person = read_person(n);
        if (person.has_marriage() || group_sheet_settings.include_unmarried) print_sheet(person, n, buffers);
    }
    finish_group_sheets();
}

// Depth first: each person's sheet, then the descendants of that person's first child
// before the second child, down to level 8. A person who is the chosen one or an ancestor
// on the current line is skipped: only damaged data makes someone their own descendant, and
// following it would print the same family over and over.
void walk_descendants(LevelTable& sheet_levels, SheetBuffers& buffers) {
    int level = kFirstLevel;
    for (;;) {
        const RecordCode code = sheet_levels.advance(level);
        if (!code.blank() && sheet_levels.on_line_above(level, code)) continue;
        if (!code.blank()) {
            const int number = decode_record_code(code);
            const PersonRecord person = read_person(number);  // the sheet reads other persons
            show_progress(number, person);
            print_sheet(person, number, buffers);
            sheet_levels.fill_children(level + 1, person);
            check_escape();
            if (++level < kLastLevel) continue;
        }
        if (--level <= 1) return;
    }
}

// False when the name search chose nobody (the selection asks again).
bool print_descendant_group_sheets(SheetBuffers& buffers) {
    print_at(13, 1, " Print group sheets for descendants of     ");
    print_line();
    const std::string answer = rtrim(ask_text_field(13, 40, std::string(40, ' ')));
    if (answer.empty()) throw ReturnToMenu{};
    const PersonChoice choice = choose_person(answer);
    if (choice.kind != PersonAnswer::Chosen) {
        clear_row(13);
        return false;
    }
    const PersonRecord person = read_person(choice.number);  // the sheet reads other persons
    if (!person.has_marriage()) {
        print_text("This person has no spouse or children to print");
        wait_seconds(4);
        throw ReturnToMenu{};
    }
    report_polls_for_escape();
    if (device_is_screen()) clear_screen();
    else show_progress(choice.number, person);
    print_sheet(person, choice.number, buffers);
    LevelTable sheet_levels;
    sheet_levels.set_single(1, encode_record_code(choice.number));
    sheet_levels.fill_children(kFirstLevel, person);
    if (!device_is_screen()) print_at(19, 2, "Push ESC to cancel printing");
    walk_descendants(sheet_levels, buffers);
    finish_group_sheets();
}

// The selection loop: one person, all (A) or descendants (D); ends at the main menu.
void select_group_sheet_persons(SheetBuffers& buffers) {
    for (;;) {
        print_at(16, 2, "Type A to print all, type D to print all descendants of someone.");
        print_at(17, 1, " Type name or number to print one person.  Push Enter to return to menu.");
        clear_row(13);
        print_at(13, 1, " Print family group sheet for: ");
        const std::string answer = rtrim(ask_text_field(13, 33, std::string(40, ' ')));
        if (answer.empty()) finish_group_sheets();
        if (answer_is(answer, 'A')) print_all_group_sheets(buffers);
        if (answer_is(answer, 'D')) {
            print_descendant_group_sheets(buffers);
            continue;
        }
        const PersonChoice choice = choose_person(answer);
        if (choice.kind != PersonAnswer::Chosen) continue;
        const PersonRecord& person = read_person(choice.number);
        if (device_is_screen()) clear_screen();
        print_sheet(person, choice.number, buffers);
        if (device_is_screen()) {
            // A sheet that did not end its screen page would be cleared before anyone could
            // read it: close that page with its wait for Enter (which clears the screen).
            if (output.line_count > 0) report_end();
            else clear_screen();
        }
    }
}

}  // namespace

void run_group_sheets(char sheet_kind) {
    group_sheet_settings.sheet_kind = sheet_kind;
    open_report_output(ChannelLayout{});  // the group sheets keep the default page lengths
    ask_group_sheet_questions();
    if (group_sheet_settings.personal_message) output.page_length -= kPersonalMessageRows;  // its room at each page foot
    SheetBuffers buffers;
    select_group_sheet_persons(buffers);
}

}  // namespace velmora
