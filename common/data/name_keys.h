// Where the surname is in a 40-column name: the alpha-index key of a typed name, a name
// fitted to a width with its surname kept whole, and the surname-first form for name lists.
#pragma once

#include <string>

namespace velmora {

// The 10-character key in capitals: five characters of the surname, then five of the text.
std::string build_name_key(const std::string& typed);
// A name shortened to at most width characters (1-40), keeping the surname whole.
std::string fit_name(const std::string& name40, int width);
// "Surname, Given names" and the columns after the surname (41 characters), or the name
// unchanged when it has no surname to move.
std::string surname_first(const std::string& name40);
// Columns (from 1, inclusive) of the surname that surname_first moves to the front, its
// prefix word included; false when the name has none.
bool find_surname(const std::string& name40, int& first, int& last);

}  // namespace velmora
