// The descendant list's state, one per run and handed by reference to every step: the
// answers of the options dialogue, the page state, the listing and relative level tables,
// the related person and what is waiting to be written; and the steps each file provides
// (dialogue and walk, the printed lines, the related person).
#pragma once

#include <string>

#include "common/data/records.h"
#include "print/descendants/relationships.h"
#include "print/shell/level_table.h"
#include "print/shell/report_questions.h"

namespace velmora {

struct DescendantListOptions {
    bool print_code_numbers_list = false;
    bool print_extra_field = false;
    bool blank_line_after_person = false;
    int max_line_length = 80;
    MessageLineMode message_line_mode = MessageLineMode::None;
    bool date_on_each_page = false;
    bool compute_relationships = false;
};

struct RelatedPerson {
    std::string name;  // 40 characters, for the page heading
    LineOfDescent line;  // its level is relative_level
    AncestorClimb ancestors;  // climbed once per list
};

struct DescendantListState {
    bool display_mode = false;
    DescendantListOptions options;
    std::string message_indent;
    int page_number = 1;
    std::string starting_name;  // 40 characters
    LevelTable listing;
    LevelTable relative;
    RelatedPerson related;
    AncestorClimb listed_ancestors;  // the current listed person's, climbed anew for each
    RecordedParents parents;         // read once per list, for the climbs
    NearestSharedAncestors nearest;  // worked out once a person per list, from the parents
    LineOfDescent listed_line;       // the listed person's, filled in place person by person
    // What is written for the listed person, handed to the channel in one piece before
    // anything else reaches the channel or the screen (code sets, colours, prompts).
    std::string pending, sending;
    // Rows below the search's progress row that hold a message ("Push Enter" goes below them).
    int rows_below_progress = 0;
};

// descendant_lines.cpp: the start of a page (codes and heading), the page break, and
// everything written for one listed person (its lines, marriages, relationship and message
// lines) at a level.
void start_page(DescendantListState& s);
void page_break(DescendantListState& s);
// "ENTER=more S=Stop " at row 24, column 59, on the screen; returns the typed answer.
std::string ask_more_or_stop();
void list_person(DescendantListState& s, const PersonRecord& person, int level);
void write_too_many_levels();

// A person asked for by number or name in the 40-character field at (row, col), asked again
// until one is chosen; an empty answer returns to the main menu.
int ask_list_person(int row, int col);

// related_person.cpp: asks for the related person and finds it among the descendants;
// returns to the main menu when it is not one of them.
void choose_related_person(DescendantListState& s);

}  // namespace velmora
