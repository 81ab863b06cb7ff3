// velmorap: the print routines in the real terminal.
#include "common/platform/terminal_backend.h"
#include "print/shell/print_program.h"
#include "tools/lpt/pdf_printer.h"

int main() {
    velmora::lpt::install_pdf_printer();
    return velmora::run_in_terminal(velmora::run_print_program);
}
