// The parts both programs' menus share: the banner box in reversed colours and the record
// counts at the bottom left.
#pragma once

namespace velmora {

// The box from top_row to bottom_row between columns 26 and 57, with " VELMORA " on its top
// and " Choose a letter:   " on its bottom edge.
void draw_menu_frame(int top_row, int bottom_row);
// Rows 22-25, column 3: the record count of each data file and its word.
void draw_record_counts();

}  // namespace velmora
