// Placeholder until the utilities are built: show the title and stop.
#include "utilities/utilities_program.h"

#include "common/options/title_screen.h"
#include "common/platform/control.h"

namespace velmora {

void run_utilities_program() {
    program_kind = ProgramKind::Utilities;
    show_title();
    throw ProgramEnd{0};
}

}  // namespace velmora
