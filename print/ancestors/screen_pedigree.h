// The ancestor display on the screen: a four-generation tree of box characters with names,
// numbers and dates, asked again for one person after another.
#pragma once

#include <string>

namespace velmora {

// Asks for persons until an empty answer; returns to the main menu.
void display_ancestors();

// Row r (3..24) of the screen tree as written from column 2 (rows without marks are empty).
const std::string& pedigree_tree_row(int row);

}  // namespace velmora
