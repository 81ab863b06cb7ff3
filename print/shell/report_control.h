// The two ways back to the main menu from inside a report, and the ends of the program.
#pragma once

namespace velmora {

// ESC during a report: a note and a form feed on the printer, then the main menu.
[[noreturn]] void printout_interrupted();
// "INVALID NUMBER", a wait of 2 seconds, then the main menu.
[[noreturn]] void invalid_number();

}  // namespace velmora
