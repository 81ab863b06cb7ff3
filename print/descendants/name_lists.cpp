// Placeholder until the report is built: back to the main menu.
#include "print/descendants/descendant_report.h"

namespace velmora {

void run_name_lists() {}

}  // namespace velmora
