// Menu letter W: every person whose name, dates, free-text fields, places or message lines
// hold a typed text, then on request every marriage whose dates or places hold it. The text
// is one phrase, found anywhere in a field, compared folded (capitals, accents off); the
// first field that holds it decides.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/letter_fold.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_report.h"
#include "print/shell/report_questions.h"
#include "print/descendants/name_lists.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Page lengths (printer, screen, disk with codes, disk without codes) and no left margin.
constexpr ChannelLayout kSearchLayout{54, 20, 54, 30000, false};
constexpr int kSearchWidth = 40;
constexpr char kUntouched = '\xFF';  // what the search field starts filled with

// The person's text fields (offset and width in the record): name, birth, death and other
// dates, ref field, baptized and buried dates, occupation; then places and message lines.
constexpr FieldSpan kPersonTextFields[] = {
    PersonRecord::kName,
    {PersonRecord::kEventDate[kBirth], 15},
    {PersonRecord::kEventDate[kDeath], 15},
    {PersonRecord::kEventDate[kOther], 15},
    PersonRecord::kRefField,
    {PersonRecord::kEventDate[kBaptized], 15},
    {PersonRecord::kEventDate[kBuried], 15},
    PersonRecord::kOccupation,
};
constexpr PersonEvent kPlaceOrder[] = {kBirth, kBaptized, kDeath, kBuried, kOther};

struct Search {
    std::string text;   // as typed
    std::string folded;  // capitals, accents off: what the folded fields are compared with
    // For each place record, once looked at: 1 when its name or check value holds the text,
    // 0 when not (-1: not yet). Most persons share a few places.
    std::vector<signed char> place_holds;
    FoldedNeedle needle{""};  // the folded text, found in the fields as they are where it can be
};

// Longest field searched: a message line's text.
constexpr std::size_t kLongestField = 78;

// True when the field, folded, holds the search text.
bool holds(std::string_view field, const Search& search) {
    const std::size_t n = std::min(field.size(), kLongestField);
    if (search.needle.anchored()) return search.needle.find_in(field.substr(0, n)) != std::string_view::npos;
    char folded_field[kLongestField];
    fold_into(field.substr(0, n), folded_field);
    return std::string_view(folded_field, n).find(search.folded) != std::string_view::npos;
}

// The person's text fields lie between the name and the end of the occupation, with the
// place codes between the dates. They are folded at once and searched as one piece;
// a find counts only when it lies inside one field. Each byte's entry is the end of the text
// field holding it, or 0 for a place code.
constexpr std::size_t kTextFrom = PersonRecord::kName.offset;
constexpr std::size_t kTextTo = PersonRecord::kOccupation.offset + PersonRecord::kOccupation.width;
constexpr std::array<std::size_t, kTextTo> kFieldEnds = [] {
    std::array<std::size_t, kTextTo> ends{};
    for (const FieldSpan& f : kPersonTextFields)
        for (int i = f.offset; i < f.offset + f.width; ++i) ends[static_cast<std::size_t>(i)] = static_cast<std::size_t>(f.offset + f.width);
    return ends;
}();

bool text_fields_hold(const PersonRecord& person, const Search& search) {
    const std::string_view needle = search.folded;
    if (search.needle.anchored()) {
        const std::string_view text = std::string_view(person.bytes).substr(kTextFrom, kTextTo - kTextFrom);
        for (std::size_t at = search.needle.find_in(text); at != std::string_view::npos; at = search.needle.find_in(text, at + 1))
            if (kFieldEnds[kTextFrom + at] >= kTextFrom + at + needle.size()) return true;
        return false;
    }
    char folded_field[kTextTo - kTextFrom];
    fold_into(std::string_view(person.bytes).substr(kTextFrom, kTextTo - kTextFrom), folded_field);
    const std::string_view text(folded_field, kTextTo - kTextFrom);
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1))
        if (kFieldEnds[kTextFrom + at] >= kTextFrom + at + needle.size()) return true;
    return false;
}

std::string_view field_of(const std::string& bytes, FieldSpan f) {
    return std::string_view(bytes).substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
}

bool place_record_holds(int number, const Search& search) {
    const LocationRecord& place = read_location(number);
    return holds(field_of(place.bytes, LocationRecord::kPlaceName), search) ||
           holds(field_of(place.bytes, LocationRecord::kCheckValue), search);
}

bool place_holds(RecordCode code, Search& search) {
    if (code.blank()) return false;
    const int number = decode_record_code(code);
    if (number < 1 || number >= static_cast<int>(search.place_holds.size())) return place_record_holds(number, search);
    signed char& known = search.place_holds[static_cast<std::size_t>(number)];
    if (known < 0) known = place_record_holds(number, search) ? 1 : 0;
    return known == 1;
}

// Which field holds the text first does not change the answer, so the text fields are
// searched together.
bool person_matches(const PersonRecord& person, Search& search) {
    if (text_fields_hold(person, search)) return true;
    for (PersonEvent event : kPlaceOrder)
        if (place_holds(person.place(event), search)) return true;
    for (int slot = 1; slot <= 7; ++slot) {
        const RecordCode code = person.message_line(slot);
        if (code.blank()) continue;
        const int number = decode_record_code(code);
        if (number <= 0) continue;
        // A "$$" line is searched as its text; the file it names is not opened.
        const MessageLineRecord& message = read_message(number);
        if (holds(field_of(message.bytes, MessageLineRecord::kText), search)) return true;
    }
    return false;
}

bool marriage_matches(const MarriageRecord& marriage, Search& search) {
    return holds(field_of(marriage.bytes, MarriageRecord::kMarriageDate), search) ||
           holds(field_of(marriage.bytes, MarriageRecord::kSecondDate), search) ||
           place_holds(marriage.marriage_place(), search) || place_holds(marriage.second_place(), search);
}

std::string quoted(const Search& search) { return "\"" + search.text + "\""; }

void show_person_notice(const Search& search) {
    print_text("Searching for " + quoted(search) + "    Press Esc to stop search");
    print_line();
    print_line();
}

void heading(const Search& search) {
    if (device_is_screen()) return;
    send_regular_codes();
    out("Entries which match " + quoted(search) + output.line_end + output.line_end);
}

void page_break_if_full(const Search& search) {
    if (output.line_count <= output.page_length) return;
    output.line_count = 0;
    if (device_is_screen()) {
        next_screen_page();
        show_person_notice(search);
        return;
    }
    out("\f");
    pause_for_next_page();
    heading(search);
}

// The number shown while searching, the cursor kept at the start of its line.
void show_progress(int number) { show_progress_at(0, 0, number_text_in_place(number).view(), 1); }

void stop_on_escape() {
    if (esc_pressed()) throw ReturnToMenu{};
}

// The person line: code number, two blanks, the 40-character name (one blank first on the
// screen).
void write_person_line(const std::string& lead, const PersonRecord& person) {
    out(lead + person.code_number() + "  " + person.name() + output.line_end);
}

void search_persons(Search& search) {
    locate(5, 1);
    show_person_notice(search);
    for (int n = 1; n <= data.person_count - 1; ++n) {
        const PersonRecord& person = read_person(n);
        show_progress(n);
        stop_on_escape();
        if (!person_matches(person, search)) continue;
        write_person_line(device_is_screen() ? " " : "", person);
        ++output.line_count;
        page_break_if_full(search);
    }
}

void write_couple(const MarriageRecord& marriage) {
    const RecordCode husband = marriage.husband(), wife = marriage.wife();
    // A blank partner slot reads as a record of blanks: the line keeps its place.
    write_person_line("   ", read_person(husband.blank() ? 0 : decode_record_code(husband)));
    write_person_line(" & ", read_person(wife.blank() ? 0 : decode_record_code(wife)));
    out(output.line_end);
    output.line_count += 3;
}

void search_marriages(Search& search) {
    clear_screen();
    print_text("Searching marriage file for " + quoted(search) + "    ESC to stop");
    print_line();
    print_line();
    if (device_is_screen()) output.line_count = 0;
    for (int n = 1; n <= data.marriage_count - 1; ++n) {
        const MarriageRecord& marriage = read_marriage(n);  // read in place: the couple reads persons only
        show_progress(n);
        stop_on_escape();
        if (!marriage_matches(marriage, search)) continue;
        write_couple(marriage);
        page_break_if_full(search);
    }
}

// The typed search text, or nothing (back to the main menu).
std::optional<Search> ask_search_text() {
    clear_screen();
    print_line("Search files for the following word(s) or name(s)");
    print_line();
    print_text("Type what you are searching for (or enter to quit) ");
    const std::string untouched(kSearchWidth, kUntouched);
    const std::string typed = ask_text_field(5, 2, untouched);
    if (typed == untouched) return std::nullopt;
    const std::size_t end = typed.find(kUntouched);
    Search search{typed.substr(0, end), {}, {}};
    if (end != std::string::npos && is_blank(search.text)) return std::nullopt;
    search.folded = velmora::folded(search.text);
    search.needle = FoldedNeedle(search.folded);
    search.place_holds.assign(static_cast<std::size_t>(std::max(data.location_count, 1)), -1);
    return search;
}

}  // namespace

void run_word_search() {
    open_report_output(kSearchLayout);
    std::optional<Search> search = ask_search_text();
    if (!search) return;
    heading(*search);
    search_persons(*search);
    print_text("     End of Name and message file.");
    print_line();
    print_line();
    if (answer_is(ask_line("Push enter to search marriage dates and places or S to stop. "), 'S')) {
        if (!device_is_screen()) out("\f");
        return;
    }
    search_marriages(*search);
    print_text("     ");
    if (!device_is_screen()) out("\f");
    ask_line("End of marriage file - push enter ");
}

}  // namespace velmora
