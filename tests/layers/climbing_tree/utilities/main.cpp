// A program's start sits above every layer.
#include "tools/lpt/pdf_port_process.h"
#include "utilities/utilities_program.h"
