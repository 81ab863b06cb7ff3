// Working copies of decoded records with their place names looked up. They outlive later
// reads of the same file, so a report can hold a person, a spouse and a marriage at once.
// Each view keeps the bytes it was loaded from in its own fixed storage (one copy of the
// record, one of each place) and hands its fields out as views of them; a view is not
// copied, as its fields point into itself.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/data/records.h"

namespace velmora {

// Names and check values of up to five places, in slots 1..5 (40 and 5 characters, blanks
// for a blank code).
template <int Slots>
struct PlaceFields {
    PlaceFields() = default;
    PlaceFields(const PlaceFields&) = delete;
    PlaceFields& operator=(const PlaceFields&) = delete;

    std::array<std::string_view, Slots + 1> place_name;
    std::array<std::string_view, Slots + 1> place_check;
    std::array<std::array<char, 45>, Slots + 1> place_bytes{};  // name and check of each slot
};

struct PlaceSet : PlaceFields<5> {};

struct PersonView : PlaceFields<5> {
    int record_number = 0;  // where it was read from
    std::string_view name, sex, occupation, ref_field, code_number;
    std::array<std::string_view, 6> date;  // 1..5: birth, baptized, death, buried, other
    RecordCode parents_marriage;
    std::array<RecordCode, 9> marriages;      // 1..8
    std::array<RecordCode, 8> message_lines;  // 1..7
    std::array<RecordCode, 6> place_code;     // 1..5
    std::array<char, PersonRecord::kLength> bytes{};
};

struct MarriageView : PlaceFields<2> {
    int record_number = 0;
    std::string_view marriage_date, second_date;
    std::array<RecordCode, 3> place_code;  // 1..2
    std::array<RecordCode, 25> children;   // 1..24
    std::array<char, MarriageRecord::kLength> bytes{};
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
