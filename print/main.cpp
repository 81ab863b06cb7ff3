// velmorap: the print routines in the real terminal.
#include "common/platform/terminal_backend.h"
#include "print/shell/print_program.h"

int main() { return velmora::run_in_terminal(velmora::run_print_program); }
