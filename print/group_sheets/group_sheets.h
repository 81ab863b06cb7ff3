// Family group sheets and extended family group sheets (menu letters G and E).
#pragma once

namespace velmora {

// The dialogue, the selection and the sheets; returns to the main menu.
void run_group_sheets(char sheet_kind);

}  // namespace velmora
