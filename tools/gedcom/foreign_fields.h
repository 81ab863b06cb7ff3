// Values of GEDCOM files written by other programs, made to fit the fixed-width fields: dates
// without their calendar escape and shortened by whole words, names shortened so that the
// surname stays whole and last, places without empty parts, and HTML notes as plain text.
// Files that velmora-gedcom itself wrote never pass through here: they are taken exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

constexpr int kDateWidth = 15;
constexpr int kNameWidth = 40;
constexpr int kPlaceWidth = 40;

struct FittedDate {
    std::string text;            // at most 15 characters
    bool other_calendar = false; // an escape such as @#DJULIAN@ was dropped
    bool shortened = false;
};
// A date value (CP437) as the date field holds it.
FittedDate fit_foreign_date(std::string_view value);
// The same without its calendar escape and with single blanks, at any length.
std::string date_as_written(std::string_view value);

struct FittedName {
    std::string text;           // at most 40 characters
    bool shortened = false;
};
// A NAME value "Given /Surname/ Suffix" (CP437) as "Given Surname Suffix": blanks normalised,
// a suffix the name keys would take for the surname put in front of it, and a long name
// shortened given names first, then the suffix, the surname last.
FittedName fit_foreign_name(std::string_view value);

struct FittedPlace {
    std::string text;           // at most 40 characters
    bool parts_dropped = false; // too long: postal codes or middle parts left out
    bool cut = false;           // a single part longer than 40, cut
};
// A place "Town, County, Country" (CP437): empty parts dropped; when too long, parts of digits
// only, then parts from the second onward, keeping the first and the last.
FittedPlace fit_foreign_place(std::string_view value);

// A note's HTML (UTF-8) as text: paragraphs and breaks become line ends, entities their characters,
// other tags are dropped. Text without markup comes back unchanged.
std::string html_to_text(std::string_view note);

// Words of a text separated by blanks, empty words left out.
std::vector<std::string> split_words(std::string_view text);
// Words joined by single blanks.
std::string join_words(const std::vector<std::string>& words);

}  // namespace velmora
