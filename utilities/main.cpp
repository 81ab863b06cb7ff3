// velmorau: the utilities in the real terminal.
#include "common/platform/terminal_backend.h"
#include "tools/lpt/pdf_printer.h"
#include "utilities/utilities_program.h"

int main() {
    velmora::lpt::install_pdf_printer();
    return velmora::run_in_terminal(velmora::run_utilities_program);
}
