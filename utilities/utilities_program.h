// The utilities program: start-up, menu and its housekeeping functions.
#pragma once

namespace velmora {

void run_utilities_program();

// Shows the menu, reads one letter and runs the chosen function; S ends the program.
void utilities_menu();

}  // namespace velmora
