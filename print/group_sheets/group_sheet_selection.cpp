// Who gets a sheet: one person by number or name, every person in the file, or a person
// and all descendants down seven generations, walked depth first through level lists.
// Every run ends by closing the last page and returning to the main menu.
#include "print/group_sheets/group_sheets.h"

#include <array>

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/group_sheets/group_sheet_layouts.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/shell/person_choice.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

constexpr int kSlots = 30;
constexpr int kFirstLevel = 2, kLastLevel = 9;  // level 9 is filled but never visited
constexpr int kChildrenPerMarriage = 20;

// Levels 2-9 of person codes (slot 0 unused, slot 31 always blank as the end mark) and
// the slot each level is printing.
struct SheetLevels {
    std::array<std::array<RecordCode, kSlots + 2>, kLastLevel + 1> slots{};
    std::array<int, kLastLevel + 1> cursor{};
};
SheetLevels sheet_levels;

void print_sheet() {
    if (group_sheet_settings.sheet_kind == 'E') print_extended_group_sheet();
    else print_group_sheet();
}

[[noreturn]] void finish_group_sheets() {
    if (!group_sheet_settings.form_feed_each_family && output.line_count > 0) report_end();
    throw ReturnToMenu{};
}

void clear_row(int row) { print_at(row, 1, std::string(78, ' ')); }

// Appends the first children of a marriage to a level list: at most 20 of one marriage and
// at most 30 in all.
void append_children(std::array<RecordCode, kSlots + 2>& level, RecordCode marriage_code) {
    const MarriageRecord& marriage = read_marriage(decode_record_code(marriage_code));
    int j = 1;
    while (j <= kSlots && !level[static_cast<std::size_t>(j)].blank()) ++j;
    for (int c = 1; c <= kChildrenPerMarriage && c + j < kSlots + 2 && !marriage.child(c).blank(); ++c)
        level[static_cast<std::size_t>(j + c - 1)] = marriage.child(c);
}

void collect_children(int level, const std::array<RecordCode, 9>& marriages) {
    sheet_levels.slots[static_cast<std::size_t>(level)].fill(kNoRecord);
    for (int k = 1; k <= 8; ++k)
        if (!marriages[static_cast<std::size_t>(k)].blank())
            append_children(sheet_levels.slots[static_cast<std::size_t>(level)], marriages[static_cast<std::size_t>(k)]);
}

std::array<RecordCode, 9> marriages_of(const PersonRecord& person) {
    std::array<RecordCode, 9> codes{};
    for (int k = 1; k <= 8; ++k) codes[static_cast<std::size_t>(k)] = person.marriage(k);
    return codes;
}

void show_progress(int number) {
    if (device_is_screen()) return;
    print_at(15, 9, number_text(number) + data.person_buffer.name());
}

[[noreturn]] void print_all_group_sheets() {
    print_at(19, 2, "Push ESC to cancel printing");
    if (device_is_screen()) clear_screen();
    for (int n = 1; n <= data.person_count - 1; ++n) {
        check_escape();
        const PersonRecord& person = read_person(n);
        if (person.has_marriage() || group_sheet_settings.include_unmarried) print_sheet();
    }
    finish_group_sheets();
}

// True when the person is the chosen one or an ancestor of the current level: only
// damaged data makes someone their own descendant, and following it would print the same
// family over and over (up to 30 to the seventh power sheets).
bool on_current_line(const std::array<int, kLastLevel + 1>& line, int level, int number) {
    for (int l = 1; l < level; ++l)
        if (line[static_cast<std::size_t>(l)] == number) return true;
    return false;
}

// Depth first: each person's sheet, then the descendants of that person's first child
// before the second child, down to level 8.
void walk_descendants(int chosen) {
    std::array<int, kLastLevel + 1> line{};  // the person being printed at each level
    line[1] = chosen;
    int level = kFirstLevel;
    sheet_levels.cursor[static_cast<std::size_t>(level)] = 0;
    for (;;) {
        const auto l = static_cast<std::size_t>(level);
        const RecordCode code = sheet_levels.slots[l][static_cast<std::size_t>(++sheet_levels.cursor[l])];
        if (!code.blank() && on_current_line(line, level, decode_record_code(code))) continue;
        if (!code.blank()) {
            const int number = decode_record_code(code);
            line[l] = number;
            read_person(number);
            show_progress(number);
            const std::array<RecordCode, 9> marriages = marriages_of(data.person_buffer);
            print_sheet();
            collect_children(level + 1, marriages);
            check_escape();
            if (++level < kLastLevel) {
                sheet_levels.cursor[static_cast<std::size_t>(level)] = 0;
                continue;
            }
        }
        if (--level <= 1) return;
    }
}

// False when the name search chose nobody (the selection asks again).
bool print_descendant_group_sheets() {
    print_at(13, 1, " Print group sheets for descendants of     ");
    print_line();
    const std::string answer = rtrim(ask_field(13, 40, std::string(40, ' ')));
    if (answer.empty()) throw ReturnToMenu{};
    const PersonChoice choice = choose_person(answer);
    if (choice.kind != PersonAnswer::Chosen) {
        clear_row(13);
        return false;
    }
    const PersonRecord& person = read_person(choice.number);
    if (!person.has_marriage()) {
        print_text("This person has no spouse or children to print");
        wait_seconds(4);
        throw ReturnToMenu{};
    }
    if (device_is_screen()) clear_screen();
    else show_progress(choice.number);
    print_sheet();
    collect_children(kFirstLevel, marriages_of(read_person(choice.number)));
    if (!device_is_screen()) print_at(19, 2, "Push ESC to cancel printing");
    walk_descendants(choice.number);
    finish_group_sheets();
}

}  // namespace

void select_group_sheet_persons() {
    for (;;) {
        print_at(16, 2, "Type A to print all, type D to print all descendants of someone.");
        print_at(17, 1, " Type name or number to print one person.  Push Enter to return to menu.");
        clear_row(13);
        print_at(13, 1, " Print family group sheet for: ");
        const std::string answer = rtrim(ask_field(13, 33, std::string(40, ' ')));
        if (answer.empty()) finish_group_sheets();
        if (answer == "A" || answer == "a") print_all_group_sheets();
        if (answer == "D" || answer == "d") {
            print_descendant_group_sheets();
            continue;
        }
        const PersonChoice choice = choose_person(answer);
        if (choice.kind != PersonAnswer::Chosen) continue;
        read_person(choice.number);
        if (device_is_screen()) clear_screen();
        print_sheet();
        if (device_is_screen()) {
            // A sheet that did not end its screen page would be cleared before anyone could
            // read it: close that page with its wait for Enter (which clears the screen).
            if (output.line_count > 0) report_end();
            else clear_screen();
        }
    }
}

void run_group_sheets(char sheet_kind) {
    group_sheet_settings.sheet_kind = sheet_kind;
    open_report_output(ChannelLayout{});  // the group sheets keep the default page lengths
    ask_group_sheet_questions();
    select_group_sheet_persons();
}

}  // namespace velmora
