// The extended family group sheet: every event line of husband and wife with its place,
// their parents, ruled lines between the blocks, and on request full data for each child
// with the child's own marriages and spouses. Lines are counted in blocks.
#include "common/data/data_files.h"
#include "common/options/options.h"
#include "common/text/text_format.h"
#include "print/group_sheets/group_sheet_layouts.h"
#include "print/group_sheets/group_sheet_settings.h"
#include "print/group_sheets/sheet_parts.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Prints one person's extended sheet as ruled blocks: heading, the person's events and parents,
// then for each marriage the spouse's block and the numbered children. Text is taken from the
// shared person_view, spouse_view and marriage_view, so start_group_sheet must fill these before a
// block is written. Most lines go out through write_uncounted, and the page count is raised
// separately, by a lump sum per block plus one for each optional line. Whoever adds or removes a
// printed line must therefore change the matching sum as well. A child is copied into
// SheetBuffers, because printing the child's marriages reads further persons.
const std::string kHeading = std::string(26, ' ') + "Extended Family group sheet ";
const std::string kDoubleRule(78, '=');
const std::string kSingleRule(78, '-');

// The labelled events of a block, each printed only when its label is set.
struct LabelledEvent {
    int event;
    int label;
};
constexpr LabelledEvent kAfterBirth[] = {{kBaptized, kOthr1}};
constexpr LabelledEvent kAfterDeath[] = {{kBuried, kOthr2}, {kOther, kOthr3}};

// Where the places of a block's events are: a view's own, or extra_places for a child.
struct EventPlaces {
    // Both members are references, so the arrays must outlive the EventPlaces made from them. The
    // event number is used directly as the index.
    const std::array<std::string_view, 6>& name;
    const std::array<std::string_view, 6>& check;
};

// Leaves the line open: the caller writes the label before it and ends the line after it.
void write_event_text(std::string_view date, const EventPlaces& places, int e) {
    const auto i = static_cast<std::size_t>(e);
    out(date);
    write_full_place_part(places.name[i], places.check[i]);
}

// Event lines of a person: birth, labelled events, death, labelled events, bottom line.
// `indent` goes before each labelled and bottom line; the fixed labels come with it.
void write_events(const std::array<std::string_view, 6>& date, const EventPlaces& places, std::string_view ref,
                  std::string_view occupation, std::string_view born, std::string_view died, std::string_view indent) {
    // Counts its own line, because whether it appears depends on the user's label. The Born and
    // Died lines are printed regardless, so they are part of the callers' lump sums.
    auto labelled = [&](const LabelledEvent& le) {
        if (!label_set(le.label)) return;
        out(indent);
        out(field_label(le.label));
        out(" ");
        write_event_text(date[static_cast<std::size_t>(le.event)], places, le.event);
        write_uncounted();
        ++output.line_count;
    };
    out(born);
    write_event_text(date[kBirth], places, kBirth);
    write_uncounted();
    for (const LabelledEvent& le : kAfterBirth) labelled(le);
    out(died);
    write_event_text(date[kDeath], places, kDeath);
    write_uncounted();
    for (const LabelledEvent& le : kAfterDeath) labelled(le);
    // The two fields share one line, which appears when at least one of the labels is set, so the
    // count rises by one and not by two.
    if (label_set(kOthr4) || label_set(kOthr5)) {
        out(indent);
        out(field_label(kOthr4));
        out(" ");
        out(ref);
        out("     ");
        out(field_label(kOthr5));
        out(" ");
        out(occupation);
        write_uncounted();
        ++output.line_count;
    }
}

void write_view_events(const PersonView& v) {
    write_events(v.date, {v.place_name, v.place_check}, v.ref_field, v.occupation, "    Born: ", "    Died: ", "");
}

// Lead, the name without trailing blanks, the code number and reference parts.
void write_trimmed_name_line(std::string_view lead, const PersonRecord& person) {
    out(lead);
    out(rtrim_view(person.name_view()));
    write_code_and_ref_part(person.code_number_view(), person.ref_field_view());
    write_uncounted();
}

// Prints two lines in each case, parents known or not, so callers can count them as a fixed 2.
// Both partner codes are copied out of the marriage record before the first read_person. The
// length 9 cuts the blank after the colon, so a missing father gives the same "  Father:" as a
// blank parents code.
void write_parent_lines(RecordCode parents) {
    if (parents.blank()) {
        write_uncounted("  Father:");
        write_uncounted("  Mother:");
        return;
    }
    const MarriageRecord& marriage = read_marriage(decode_record_code(parents));
    const RecordCode partners[2] = {marriage.husband(), marriage.wife()};
    const char* leads[2] = {"  Father: ", "  Mother: "};
    for (int i = 0; i < 2; ++i) {
        // A missing partner prints the label alone.
        if (partners[i].blank()) write_uncounted(std::string_view(leads[i], 9));
        else write_trimmed_name_line(leads[i], read_person(decode_record_code(partners[i])));
    }
}

// With message mode None it returns before the page check too. The person's block asks for the
// check because a spouse block may follow; the 9 equals what write_marriage adds to the count.
void write_messages_with_return(const PersonView& v, bool page_check_after) {
    if (group_sheet_settings.message_mode == MessageLineMode::None) return;
    write_adult_messages(v);
    if (page_check_after) check_page(9);
    if (options.EXTRA == 1 && device_with_codes()) out("\r");
}

// Blank slots are skipped and the search goes on to slot 8, unlike the children's list, which ends
// at its first blank. `places` is overwritten by each marriage, so nothing may keep views of it
// from one round to the next.
void write_child_marriages(const PersonRecord& child, MarriageView& places) {
    for (int k = 1; k <= 8; ++k) {
        if (child.marriage(k).blank()) continue;
        check_page(0);
        const MarriageRecord& marriage = read_marriage(decode_record_code(child.marriage(k)));
        // Any sex other than 'M' takes the husband as the spouse.
        const RecordCode spouse_code = child.sex() == 'M' ? marriage.wife() : marriage.husband();
        load_marriage_places(places, marriage);
        out("   Married: ");
        out(marriage.marriage_date_view());  // before the spouse is read: the buffers stay
        out(" in: ");
        out(places.place_name[1]);
        if (group_sheet_settings.print_check_values) out(places.place_check[1]);
        write_uncounted();
        write_trimmed_name_line("    Spouse: ", read_person(decode_record_code(spouse_code)));
        // The Married and Spouse lines, which write_child's own sum leaves out.
        output.line_count += 2;
    }
}

// Prints the short form (name, Born, Died) or, with all_child_data, the full events and marriages.
void write_child(int i, RecordCode code, SheetBuffers& buffers) {
    const bool all = group_sheet_settings.all_child_data;
    check_page(all ? 10 : 4);
    PersonRecord& child = buffers.child;
    // Copied before any views are taken: the dates below point into this copy, and the messages at
    // the end still need the child after spouses have been read.
    child = read_person(decode_record_code(code));
    // Name, Born, Died and the rule that write_children prints afterwards make 4. Labelled lines
    // and marriages add their own.
    output.line_count += 4;
    const std::string sex(1, child.sex());
    // In the full form, numbers below 10 get one more blank before "Child", so that child 9 and
    // child 10 take the same width.
    const std::string lead = !all ? "  " + number_text(i) + " "
                                  : " " + sex + (i < 10 ? "  Child" : " Child") + number_text(i);
    write_name_line(lead, child.name_view(), child.code_number_view(), child.ref_field_view(), false);
    load_extra_places(extra_places, child);
    const EventPlaces places{extra_places.place_name, extra_places.place_check};
    std::array<std::string_view, 6> date;
    // Slot 0 stays empty, since events are numbered from 1.
    for (int e = 1; e <= 5; ++e) date[static_cast<std::size_t>(e)] = child.date_view(e);
    if (!all) {
        out("   ");
        out(sex);
        out("  Born: ");
        write_event_text(date[kBirth], places, kBirth);
        write_uncounted();
        out("      Died: ");
        write_event_text(date[kDeath], places, kDeath);
        write_uncounted();
    } else {
        write_events(date, places, child.ref_field_view(), child.occupation_view(), "      Born: ", "      Died: ", "  ");
        write_child_marriages(child, buffers.child_marriage_places);
    }
    if (child_messages_wanted(child)) write_child_messages(child);
}

// Stops at the first blank slot, so a child stored after a gap is not printed. A single rule
// separates children and a double rule closes the list: with slots 1 to 3 filled, children 1 and 2
// get the single rule and child 3 the double one.
void write_children(SheetBuffers& buffers) {
    const auto& children = marriage_view.children;
    for (int i = 1; i <= 24 && !children[static_cast<std::size_t>(i)].blank(); ++i) {
        write_child(i, children[static_cast<std::size_t>(i)], buffers);
        // The bound is tested first, so slot 24 counts as the last child without looking at slot
        // 25.
        const bool more = i + 1 <= 24 && !children[static_cast<std::size_t>(i + 1)].blank();
        write_uncounted(more ? kSingleRule : kDoubleRule);
    }
}

// The marriage in marriage_view with the spouse in spouse_view, then its children.
void write_marriage(SheetBuffers& buffers) {
    const MarriageView& m = marriage_view;
    // The opposite test to the one for the person's own label, so the two always pair: only "F"
    // makes the person the wife, and any other value makes the spouse the wife.
    write_name_line(person_view.sex != "F" ? "    Wife: " : " Husband: ", spouse_view.name, spouse_view.code_number,
                    spouse_view.ref_field, false);
    // The 9 is made up of name, Married, the optional second marriage line, rule, Born, Died,
    // Father, Mother and closing rule. The second line's place is counted even when it is not
    // printed.
    output.line_count += 9;
    auto write_marriage_line = [&](std::string_view lead, std::string_view date, int which) {
        out(lead);
        out(date);
        write_full_place_part(m.place_name[static_cast<std::size_t>(which)], m.place_check[static_cast<std::size_t>(which)]);
        write_uncounted();
    };
    write_marriage_line(" Married: ", m.marriage_date, 1);
    // Either a date or a place is enough to print the line.
    if (!is_blank(m.second_date) || !is_blank(m.place_name[2])) {
        out(field_label(kOthrM));
        write_marriage_line(" ", m.second_date, 2);
    }
    write_uncounted(kSingleRule);
    write_view_events(spouse_view);
    write_parent_lines(spouse_view.parents_marriage);
    write_messages_with_return(spouse_view, false);
    write_uncounted(kDoubleRule);
    write_children(buffers);
}

}  // namespace

// When start_group_sheet refuses the person, nothing is printed and end_of_family is not reached.
// An unmarried person gets this far only with include_unmarried, and then the sheet ends after the
// person's own block.
void print_extended_group_sheet(const PersonRecord& person, int number, SheetBuffers& buffers) {
    const GroupSheetSettings& s = group_sheet_settings;
    if (!start_group_sheet(person, number)) return;
    const bool married = !person_view.marriages[1].blank();

    if (device_with_codes()) send_regular_codes();
    write_uncounted(kHeading);
    if (s.print_date) write_uncounted(today());
    write_uncounted(kDoubleRule);
    output.line_count += 2;

    write_name_line(!married ? std::string(9, ' ') : person_view.sex == "F" ? "    Wife: " : " Husband: ", person_view.name,
                    person_view.code_number, person_view.ref_field, false);
    // Name, rule, Born, Died, Father, Mother and closing rule make 7.
    output.line_count += 7;
    write_uncounted(kSingleRule);
    write_view_events(person_view);
    write_parent_lines(person_view.parents_marriage);
    write_messages_with_return(person_view, true);
    write_uncounted(kDoubleRule);

    if (married) {
        write_marriage(buffers);
        // write_marriage takes its data from marriage_view and spouse_view, so both must hold the
        // next marriage before the callback runs. The lambda is there only to pass `buffers`
        // along.
        write_further_marriages(11, [&] { write_marriage(buffers); });
    }
    end_of_family();
}

}  // namespace velmora
