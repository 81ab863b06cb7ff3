// A program's start sits above every layer, but does not reach into tools/.
#include "tools/lpt/pdf_port_process.h"
#include "utilities/utilities_program.h"
