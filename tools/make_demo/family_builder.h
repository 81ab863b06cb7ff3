// Writes the five data files from a short readable description, for tests and the demo:
//   FamilyBuilder f;
//   int john = f.person({.name = "John Smith", .sex = 'M', .birth = "1 JAN 1900", .birth_place = "Boston"});
//   int mary = f.person({.name = "Mary Jones", .sex = 'F'});
//   int kid = f.person({.name = "Ann Smith", .sex = 'F'});
//   f.marriage(john, mary, {kid}, {.date = "5 MAY 1925", .place = "Salem"});
//   f.message(john, "*Served in the navy");
//   f.write(dir);
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/data/records.h"

namespace velmora {

// Every member has a default initializer, so designated initializers may leave any out
// without a missing-initializer warning.
struct PersonSpec {
    std::string name{};
    char sex = 'M';
    std::string birth{}, birth_place{}, baptized{}, baptized_place{}, death{}, death_place{};
    std::string buried{}, buried_place{}, other{}, other_place{};
    std::string ref{}, occupation{};
    std::string code_number{};  // empty: the record number, right-aligned in 5 characters
};

struct MarriageSpec {
    std::string date{}, place{}, second_date{}, second_place{};
};

class FamilyBuilder {
public:
    // Adds a person; returns its record number (1, 2, ...). Places named in the description become
    // location records (one per distinct name).
    int person(const PersonSpec& spec);
    // Adds a marriage to the next free marriage slot of both partners (0 = no partner) and
    // makes it the parents' marriage of each child, in slot order. Returns its record number.
    int marriage(int husband, int wife, const std::vector<int>& children = {}, const MarriageSpec& spec = {});
    // Adds a location record; returns its number.
    int place(const std::string& name, const std::string& check_value = "");
    // Adds a message line in the person's next free slot; returns its record number.
    int message(int person, const std::string& text);

    // Raw records for edge cases (gaps, bad codes, reserved bytes). They grow the file with
    // blank records up to n; a reference stays valid until that file gets another record.
    PersonRecord& person_record(int n);
    MarriageRecord& marriage_record(int n);
    MessageLineRecord& message_record(int n);
    LocationRecord& location_record(int n);
    void set_child_slot(int marriage, int slot, int person);    // person 0 = blank slot
    void set_message_slot(int person, int slot, int message);   // message 0 = blank slot
    void set_marriage_slot(int person, int slot, int marriage); // marriage 0 = blank slot

    // Writes FAMLFILE, MARRFILE, MESSFILE, LOCATEFL and (unless told not to) ALPHFILE.DT4,
    // whose keys come from build_name_key of each name, into the host directory dir.
    void write(const std::string& dir, bool with_alpha_index = true) const;

private:
    // The location record of a place name, made on first use; 0 for an empty name.
    int place_for(const std::string& name);

    std::vector<PersonRecord> persons_;
    std::vector<MarriageRecord> marriages_;
    std::vector<MessageLineRecord> messages_;
    std::vector<LocationRecord> locations_;
    std::map<std::string, int> place_numbers_;  // first record of each place name
};

}  // namespace velmora
