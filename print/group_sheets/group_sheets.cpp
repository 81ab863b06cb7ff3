// Placeholder until the group sheets are built: back to the menu.
#include "print/group_sheets/group_sheets.h"

namespace velmora {

void run_group_sheets(char /*sheet_kind*/) {}

}  // namespace velmora
