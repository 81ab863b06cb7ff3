// The two sheet layouts. Each prints the sheet of the person whose record was just read into
// the person buffer, with that person's marriages, spouses and children.
#pragma once

namespace velmora {

// The family group sheet (menu letter G).
void print_group_sheet();
// The extended family group sheet (menu letter E).
void print_extended_group_sheet();

// Shared start of both: loads person_view; false (after the " No spouse or kids" notice
// where it applies) when the person gets no sheet. Loads the first marriage and spouse.
bool start_group_sheet();

}  // namespace velmora
