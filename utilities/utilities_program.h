// The utilities program: start-up, menu and its housekeeping functions.
#pragma once

namespace velmora {

void run_utilities_program();

}  // namespace velmora
