// Pieces both group-sheet layouts are built from: emphasised names, the place part of an
// event line, message lines (compressed for husband and wife, "$$" text files), the
// continuation heading, the page check with a margin and the end of a family.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/data/records.h"
#include "common/data/views.h"

namespace velmora {

// The name in bold codes, double struck with backspaces, or plain, as the device allows.
void write_emphasised_name(std::string_view name);
// Writes "  #" and the code number, or two blanks; then "[ref]" when asked for and not blank.
void write_code_and_ref_part(std::string_view code_number, std::string_view ref_field);
// The end of a name line: emphasised name, code number and reference parts, line end;
// counts the line when counted is true.
void write_name_line(std::string_view lead, std::string_view name, std::string_view code_number,
                     std::string_view ref_field, bool counted = true);

// Writes " in: " + place + two blanks (+ check value) when the place or a shown check
// value is set; otherwise nothing.
void write_place_part(std::string_view place_name, std::string_view check);
// Writes the same part whatever the place holds (extended sheet).
void write_full_place_part(std::string_view place_name, std::string_view check);

// A label of the options at its printed width (9, or 11 for Othr5).
std::string field_label(int index);
bool label_set(int index);

// The message lines of the sheet's person or spouse, and of a child.
void write_adult_messages(const PersonView& person);
void write_child_messages(const PersonRecord& child);
// Whether a child's message lines are printed under the current settings.
bool child_messages_wanted(const PersonRecord& child);

// "(Family of NAME - Continued)" for the sheet's person.
std::string family_continued_heading();
// That heading and an empty line, except on the screen.
void continued_heading();
// Ends the page when fewer than `margin` lines are left, with the continuation heading.
void check_page(int margin);
// The page end or three empty lines after a family.
void end_of_family();

// Reads the marriage and the spouse of a marriage code of person_view into marriage_view
// and spouse_view. A blank or bad code gives blank views.
void load_marriage_and_spouse(RecordCode marriage_code);
// The marriages of person_view after the first, in slot order up to the first blank slot:
// each loaded with its spouse, the page checked for `margin` lines, then written.
void write_further_marriages(int margin, const std::function<void()>& write_marriage);
// Today's date mm-dd-yyyy.
std::string today();

}  // namespace velmora
