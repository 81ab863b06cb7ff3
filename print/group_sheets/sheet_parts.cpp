// Shared pieces of the family group sheet and the extended sheet.
#include "print/group_sheets/sheet_parts.h"

#include "common/data/data_files.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Writes names, places, message lines, headings and page breaks through the shared report output,
// steered by group_sheet_settings and the printer options. person_view must hold the sheet's
// person before a heading is written or a marriage is loaded, because both read it.
// load_marriage_and_spouse fills marriage_view and spouse_view, and write_further_marriages does
// so again before each callback. Page breaks depend on output.line_count, so lines sent without
// counting make them come late.
const std::string kTenBlanks(10, ' ');

// The text in the message buffer: valid until the next message line is read.
std::string_view message_text(RecordCode code) { return read_message(decode_record_code(code)).text_view(); }

bool starts_with(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

// A starred line is printed without its star.
std::string_view printed_message(std::string_view text) { return text[0] == '*' ? text.substr(1) : text; }

// Outside All mode only starred lines pass. The first character is read without a length test, so
// text must not be empty.
bool message_selected(std::string_view text) { return group_sheet_settings.message_mode == MessageLineMode::All || text[0] == '*'; }

}  // namespace

void write_emphasised_name(std::string_view name) {
    const std::string_view shown = rtrim_view(name);
    // A first bold value of 0 or less means the bold set is switched off, so the name falls
    // through to double strike or plain.
    if (device_with_codes() && options.Bold[0] > 0) {
        send_bold_on_codes();
        out(shown);
        send_bold_off_codes();
    } else if (device_with_codes() && options.Bcksp != 0) {
        // Double strike: back over the name and print it once more.
        out(shown);
        // One backspace for each trimmed character: a 12-letter name needs 12 to return to its
        // first letter.
        out(std::string(shown.size(), '\b'));
        out(shown);
    } else {
        out(shown);
    }
}

// The two parts are independent: code 45 with ref A12 gives "  #45[A12]", and with code numbers
// off "  [A12]".
void write_code_and_ref_part(std::string_view code_number, std::string_view ref_field) {
    const GroupSheetSettings& s = group_sheet_settings;
    out(s.print_code_numbers ? "  #" : "  ");
    if (s.print_code_numbers) out(code_number);
    if (s.print_ref_after_name && !is_blank(ref_field)) {
        out("[");
        out(rtrim_view(ref_field));
        out("]");
    }
}

void write_name_line(std::string_view lead, std::string_view name, std::string_view code_number,
                     std::string_view ref_field, bool counted) {
    out(lead);
    write_emphasised_name(name);
    write_code_and_ref_part(code_number, ref_field);
    out(output.line_end);
    if (counted) ++output.line_count;
}

// A blank place still gets its " in: " part when check values are printed and one is set;
// otherwise that value would be lost.
void write_place_part(std::string_view place_name, std::string_view check) {
    if (is_blank(place_name) && !(group_sheet_settings.print_check_values && !is_blank(check))) return;
    write_full_place_part(place_name, check);
}

void write_full_place_part(std::string_view place_name, std::string_view check) {
    out(" in: ");
    out(place_name);
    out("  ");
    if (group_sheet_settings.print_check_values) out(check);
}

std::string field_label(int index) { return fit_width(options.field_labels[static_cast<std::size_t>(index)], index == kOthr5 ? 11 : 9); }
bool label_set(int index) { return !is_blank(field_label(index)); }

void write_adult_messages(const PersonView& person) {
    const GroupSheetSettings& s = group_sheet_settings;
    // Compressed message lines: the margin is written in regular type before switching to
    // compressed type, so every line starts ten columns in.
    const bool compress = options.EXTRA == 1 && device_with_codes();
    if (compress) {
        out(kTenBlanks);
        send_compress_codes();
    }
    for (int k = 1; k <= 7; ++k) {
        if (person.message_lines[static_cast<std::size_t>(k)].blank()) continue;
        const std::string_view text = message_text(person.message_lines[static_cast<std::size_t>(k)]);
        // Blank text is dropped here, while write_child_messages keeps it.
        if (is_blank(text)) continue;
        if (starts_with(text, "$$")) {
            if (s.message_mode != MessageLineMode::All) continue;
            if (compress) out("\r");  // back over the margin already written
            include_text_file(std::string(text), IncludeStyle::Compressed, family_continued_heading());
            continue;
        }
        if (!message_selected(text)) continue;
        out_line(printed_message(text));
        if (compress) {
            // The next line's margin is prepared in regular type, since ten compressed blanks
            // would be narrower.
            send_regular_codes();
            out(kTenBlanks);
            send_compress_codes();
        }
    }
    if (compress) send_regular_codes();
}

// In WithoutMarriage mode one filled slot among the eight refuses the messages, even behind a
// blank slot. Modes other than All and WithoutMarriage refuse them too.
bool child_messages_wanted(const PersonRecord& child) {
    const ChildMessageMode mode = group_sheet_settings.child_message_mode;
    if (mode == ChildMessageMode::All) return true;
    if (mode != ChildMessageMode::WithoutMarriage) return false;
    for (int k = 1; k <= 8; ++k)
        if (!child.marriage(k).blank()) return false;
    return true;
}

void write_child_messages(const PersonRecord& child) {
    const bool codes = device_with_codes();
    for (int k = 1; k <= 7; ++k) {
        if (child.message_line(k).blank()) continue;
        const std::string_view text = message_text(child.message_line(k));  // blank lines are printed too
        if (starts_with(text, "$$")) {
            if (group_sheet_settings.message_mode != MessageLineMode::All) continue;
            // The whole file is wrapped in compressed type because the Plain style sends no type
            // codes of its own.
            if (codes) send_compress_codes();
            include_text_file(std::string(text), IncludeStyle::Plain, family_continued_heading());
            if (codes) send_regular_codes();
            continue;
        }
        if (codes) send_compress_codes();
        if (message_selected(text)) out_line({output.left_margin, printed_message(text)});
        if (codes) send_regular_codes();
    }
}

std::string family_continued_heading() { return "(Family of " + rtrim(person_view.name) + " - Continued)"; }

void continued_heading() {
    if (device_is_screen()) return;
    out(family_continued_heading());
    out(output.line_end);
    out(output.line_end);
    // page_end has set the count to 0, so these two lines must be added for the next page check to
    // be right.
    output.line_count += 2;
}

// With a page length of 60 and a margin of 8, a count of 52 leaves exactly 8 lines and stays; 53
// ends the page.
void check_page(int margin) {
    if (output.line_count <= output.page_length - margin) return;
    page_end();
    continued_heading();
}

void end_of_family() {
    // On a 60-line page a count of 49 gets three empty lines, and 50 ends the page.
    if (group_sheet_settings.form_feed_each_family || output.line_count > output.page_length - 11) {
        page_end();
        if (device_is_screen() || output.output_device == device::kDiskWithoutCodes) out(output.line_end);
        return;
    }
    for (int i = 0; i < 3; ++i) out_line();
}

void load_marriage_and_spouse(RecordCode marriage_code) {
    load_marriage_view(marriage_view, read_marriage(decode_record_code(marriage_code)), decode_record_code(marriage_code));
    // The marriage buffer is used right after the marriage is read, so the read above must come
    // first. Any sex other than "M" takes the husband as the spouse.
    const RecordCode spouse = person_view.sex == "M" ? data.marriage_buffer.wife() : data.marriage_buffer.husband();
    const int spouse_number = decode_record_code(spouse);
    load_person_view(spouse_view, read_person(spouse_number), spouse_number);
}

// Slot 1 is left to the caller. Each round overwrites marriage_view and spouse_view, so afterwards
// they hold the last marriage loaded. person_view stays as it was, which keeps the continuation
// heading right.
void write_further_marriages(int margin, const std::function<void()>& write_marriage) {
    for (int k = 2; k <= 8 && !person_view.marriages[static_cast<std::size_t>(k)].blank(); ++k) {
        load_marriage_and_spouse(person_view.marriages[static_cast<std::size_t>(k)]);
        check_page(margin);
        write_marriage();
    }
}

std::string today() { return backend().dos_date(); }

}  // namespace velmora
