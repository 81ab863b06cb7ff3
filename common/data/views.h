// Working copies of decoded records with their place names looked up. They outlive later
// reads of the same file, so a report can hold a person, a spouse and a marriage at once.
#pragma once

#include <array>
#include <string>

#include "common/data/records.h"

namespace velmora {

struct PlaceSet {
    std::array<std::string, 6> place_name;   // 1..5 used; 40 characters, blanks when no place
    std::array<std::string, 6> place_check;  // 1..5 used; 5 characters
};

struct PersonView {
    int record_number = 0;  // where it was read from
    std::string name, sex, occupation, ref_field, code_number;
    std::array<std::string, 6> date;  // 1..5: birth, baptized, death, buried, other
    RecordCode parents_marriage;
    std::array<RecordCode, 9> marriages;      // 1..8
    std::array<RecordCode, 8> message_lines;  // 1..7
    std::array<RecordCode, 6> place_code;     // 1..5
    std::array<std::string, 6> place_name;    // 1..5
    std::array<std::string, 6> place_check;   // 1..5
};

struct MarriageView {
    int record_number = 0;
    std::string marriage_date, second_date;
    std::array<RecordCode, 3> place_code;    // 1..2
    std::array<std::string, 3> place_name;   // 1..2
    std::array<std::string, 3> place_check;  // 1..2
    std::array<RecordCode, 25> children;     // 1..24
};

extern PersonView person_view;
extern PersonView spouse_view;
extern MarriageView marriage_view;
extern PlaceSet extra_places;

// Place name and check value of a code (40 and 5 blanks for a blank code); reads the
// location file.
void look_up_place(RecordCode code, std::string& name, std::string& check);

// Loaders from a record; they read only LocationRecords.
void load_person_view(PersonView& view, const PersonRecord& record, int record_number = 0);
void load_marriage_view(MarriageView& view, const MarriageRecord& record, int record_number = 0);
void load_marriage_places(MarriageView& view, const MarriageRecord& record);
void load_extra_places(PlaceSet& places, const PersonRecord& record);

}  // namespace velmora
