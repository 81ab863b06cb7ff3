// A report may include the dialogues, but not the other program.
#include "common/dialogues/menu_frame.h"
#include "utilities/utilities_program.h"
