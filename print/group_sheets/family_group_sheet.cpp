// The family group sheet: heading, the person's block, then for each marriage the marriage
// and spouse blocks and the numbered children, with optional message lines and, on request,
// underscores in place of unknown dates and places as a form to fill in by hand.
#include <array>

#include "common/data/data_files.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"
#include "print/group_sheets/group_sheet_layouts.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/group_sheets/sheet_parts.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Event slots 1-5 with their labels: the baptized, buried and other lines carry the user's
// labels Othr1-Othr3; birth and death have fixed ones.
struct EventLine {
    int event;
    int label;  // -1: fixed label below
    const char* fixed_label;
};
constexpr EventLine kEventLines[] = {
    {kBaptized, kOthr1, nullptr},
    {kDeath, -1, "    Died: "},
    {kBuried, kOthr2, nullptr},
    {kOther, kOthr3, nullptr},
};

// The fields are views of the record's bytes: a blank one is pointed at as many
// underscores instead.
constexpr std::string_view kUnderscores = "________________________________________";

void underscore_if_blank(std::string_view& text) {
    if (is_blank(text)) text = kUnderscores.substr(0, text.size());
}

// Blank dates and places become underscores (for the labelled events only when the label
// is set), so the printed sheet is a form to complete by hand.
void fill_blanks(PersonView& v) {
    for (int e = 1; e <= 5; ++e) {
        const bool labelled = e == kBaptized || e == kBuried || e == kOther;
        const int label = e == kBaptized ? kOthr1 : e == kBuried ? kOthr2 : kOthr3;
        if (labelled && !label_set(label)) continue;
        underscore_if_blank(v.date[static_cast<std::size_t>(e)]);
        underscore_if_blank(v.place_name[static_cast<std::size_t>(e)]);
    }
    if (label_set(kOthr4)) underscore_if_blank(v.ref_field);
    if (label_set(kOthr5)) underscore_if_blank(v.occupation);
    if (options.CHECK == 1 && group_sheet_settings.print_check_values)
        for (int e = 1; e <= 5; ++e) underscore_if_blank(v.place_check[static_cast<std::size_t>(e)]);
}

void fill_blanks(MarriageView& m) {
    underscore_if_blank(m.marriage_date);
    underscore_if_blank(m.place_name[1]);
    if (options.CHECK == 1) underscore_if_blank(m.place_check[1]);
}

// A date and its place part, ended as a counted line.
void write_event_rest(std::string_view date, std::string_view place_name, std::string_view check) {
    out(date);
    write_place_part(place_name, check);
    out_line();
}

void write_event(const PersonView& v, int e) {
    const auto i = static_cast<std::size_t>(e);
    write_event_rest(v.date[i], v.place_name[i], v.place_check[i]);
}

void write_person_block(PersonView& v, std::string_view label) {
    if (group_sheet_settings.blanks_for_unknown) fill_blanks(v);
    write_name_line(label, v.name, v.code_number, v.ref_field);
    out("    Born: ");
    write_event(v, kBirth);
    for (const EventLine& line : kEventLines) {
        const auto e = static_cast<std::size_t>(line.event);
        if (is_blank(v.date[e]) && is_blank(v.place_name[e])) continue;
        if (line.fixed_label) out(line.fixed_label);
        else {
            out(field_label(line.label));
            out(" ");
        }
        write_event(v, line.event);
    }
    if (is_blank(v.ref_field) && is_blank(v.occupation)) return;
    if (!is_blank(v.ref_field)) {
        out(field_label(kOthr4));
        out(" ");
        out(v.ref_field);
        out("    ");
    }
    if (!is_blank(v.occupation)) {
        out(field_label(kOthr5));
        out(" ");
        out(v.occupation);
    }
    out_line();
}

void write_marriage_block() {
    MarriageView& m = marriage_view;
    if (group_sheet_settings.blanks_for_unknown) fill_blanks(m);
    out_line();
    out(" Married: ");
    write_event_rest(m.marriage_date, m.place_name[1], m.place_check[1]);
    if (!is_blank(m.second_date) || !is_blank(m.place_name[2])) {
        out(field_label(kOthrM));
        out(" ");
        write_event_rest(m.second_date, m.place_name[2], m.place_check[2]);
    }
}

// "  " and the slot number as numbers are written, then a blank: made once for slots 1-24.
std::string_view child_lead(int slot) {
    static const std::array<std::string, 25> leads = [] {
        std::array<std::string, 25> made;
        for (int i = 1; i <= 24; ++i) made[static_cast<std::size_t>(i)] = "  " + number_text(i) + " ";
        return made;
    }();
    return leads[static_cast<std::size_t>(slot)];
}

void write_child(int slot, RecordCode code) {
    check_page(3);
    // Nothing below reads another person, so the record is used in its buffer.
    const PersonRecord& child = read_person(decode_record_code(code));
    std::string_view birth = child.date_view(kBirth), death = child.date_view(kDeath);
    const std::string underscores(15, '_');
    if (group_sheet_settings.blanks_for_unknown) {
        if (is_blank(birth)) birth = underscores;
        if (is_blank(death)) death = underscores;
    }
    write_name_line(child_lead(slot), child.name_view(), child.code_number_view(), child.ref_field_view());
    const char sex = child.sex();
    out_line({"   ", std::string_view(&sex, 1), "  Born: ", birth, is_blank(death) ? "" : "      Died: ", is_blank(death) ? "" : death});
    if (child_messages_wanted(child)) write_child_messages(child);
    out_line();
}

// Marriage, spouse and children of the marriage now in marriage_view and spouse_view.
void write_marriage() {
    const GroupSheetSettings& s = group_sheet_settings;
    write_marriage_block();
    write_person_block(spouse_view, person_view.sex != "F" ? "    Wife: " : " Husband: ");
    check_page(2);
    if (s.message_mode != MessageLineMode::None) write_adult_messages(spouse_view);
    out_line();
    out_line("Children ");
    out_line();
    // A blank slot is skipped; the children keep their slot numbers.
    for (int i = 1; i <= 24; ++i)
        if (!marriage_view.children[static_cast<std::size_t>(i)].blank())
            write_child(i, marriage_view.children[static_cast<std::size_t>(i)]);
}

}  // namespace

bool start_group_sheet(const PersonRecord& person, int number) {
    load_person_view(person_view, person, number);
    if (!person_view.marriages[1].blank()) {
        load_marriage_and_spouse(person_view.marriages[1]);
        return true;
    }
    if (group_sheet_settings.include_unmarried) return true;
    if (!device_is_screen()) {
        const int row = cursor_row(), col = cursor_col();
        print_text(" No spouse or kids              ");
        wait_seconds(3);
        // The notice starts at the cursor and can wrap onto the next row: blank the row it
        // ended on and what it wrote on the row it started on.
        if (cursor_row() != row && col <= 78) print_at(row, col, std::string(static_cast<std::size_t>(79 - col), ' '));
        print_at(cursor_row(), 1, std::string(78, ' '));
    }
    return false;
}

void print_group_sheet(const PersonRecord& person, int number) {
    const GroupSheetSettings& s = group_sheet_settings;
    if (!start_group_sheet(person, number)) return;
    const bool married = !person_view.marriages[1].blank();

    if (device_with_codes()) send_regular_codes();
    out_line(std::string(13, '.') + " Family group sheet " + std::string(13, '.') +
             (s.print_date ? "     " + today() : std::string()));
    out_line();

    write_person_block(person_view, !married ? std::string(9, ' ') : person_view.sex == "F" ? "    Wife: " : " Husband: ");
    if (s.message_mode != MessageLineMode::None) {
        write_adult_messages(person_view);
        check_page(9);
    }
    if (married) {
        write_marriage();
        write_further_marriages(9, write_marriage);
    }
    end_of_family();
}

}  // namespace velmora
