// The print program: start-up, main menu and dispatch to the reports.
#pragma once

namespace velmora {

// Runs the print program until it stops (ProgramEnd escapes to the caller).
void run_print_program();

// The part of start-up that runs again after the options screens: options, data files, alpha
// index and counts with the stale-index warning.
void load_settings_and_data();

}  // namespace velmora
