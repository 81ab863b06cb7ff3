// The real terminal: runs a program on the ncurses back-end and restores the terminal
// however the program ends.
#pragma once

namespace velmora {

// Runs program on the terminal back-end; returns the process exit status.
int run_in_terminal(void (*program)());

}  // namespace velmora
