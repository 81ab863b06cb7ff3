// The rules both directions share, so that an export can tell whether a field comes back
// the same through an import: names "Given /Surname/ Suffix", text values, record numbers in
// slot lists, notes wrapped into message lines, and the summary of what was not held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/gedcom/gedcom_text.h"

namespace velmora {

constexpr int kMaxRecords = 32767;
constexpr int kMessageWidth = 78;
constexpr int kMessageSlots = 7;
// A place's check value also rides in a note under each PLAC, for programs that keep notes
// of places but not the place records of an export.
constexpr std::string_view kCheckNotePrefix = "Velmora check value: ";

// "Given /Surname/ Suffix" as the 40-column name text "Given Surname Suffix" (not padded).
std::string name_from_gedcom(std::string_view value, CharacterLosses& losses);
// A stored name as a GEDCOM NAME value, the surname between slashes (UTF-8).
std::string name_to_gedcom(const std::string& name40);

// A value as CP437 text without trailing blanks (fields are padded with blanks anyway).
std::string text_from_gedcom(std::string_view value, CharacterLosses& losses);
// A field as a GEDCOM value: CP437 to UTF-8, trailing blanks dropped.
std::string text_to_gedcom(std::string_view field);

// A note added to lines as message lines, until they are max_lines: each line of the note
// wrapped at word ends into lines of at most 78 characters; empty lines are left out.
void wrap_note_into(std::string_view cp437_text, std::vector<std::string>& lines, std::size_t max_lines);

// A person's code number as an import writes it: the record number right-aligned in five.
std::string right_aligned(int n);

// Record numbers of a slot list "3 0 12" (0 a blank slot); false when a number is bad.
bool parse_slot_numbers(std::string_view value, std::vector<int>& numbers);

// What an import or export could not carry over, grouped by what it was, with the records
// concerned (the first few named).
class LossReport {
public:
    void add(const std::string& what, const std::string& where = {});
    bool empty() const { return items_.empty(); }
    std::vector<std::string> lines() const;
    int total() const;

private:
    struct Item {
        std::string what;
        int count = 0;
        std::vector<std::string> where;
    };
    std::vector<Item> items_;
};

// Adds the characters that were replaced to a report.
void report_character_losses(const CharacterLosses& losses, LossReport& report);

}  // namespace velmora
