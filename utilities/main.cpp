// velmorau: the utilities in the real terminal.
#include "common/platform/terminal_backend.h"
#include "utilities/utilities_program.h"

int main() { return velmora::run_in_terminal(velmora::run_utilities_program); }
