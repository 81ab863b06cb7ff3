// The descendant module (menu letters D, T, N and W): one entry, given the report selector.
#pragma once

#include <string>

namespace velmora {

// "D" descendant list on the screen, "P" printed, "T" tree chart, "W" word search, "N" names
// and numbers. Runs the report and returns to the main menu (through ReturnToMenu).
void run_descendant_report(char report_selector);

// The reports behind the selectors, each in its own file.
void run_descendant_list(bool display_mode);
void run_tree_chart();
void run_word_search();
void run_name_lists();

// ESC while a descendant report prints: on the printer "- PRINTOUT INTERRUPTED -" between
// two line ends and a form feed, then back to the main menu.
[[noreturn]] void descendant_printout_interrupted();

// After a printed page's form feed: with the Pause option on, the printer waits for the next
// sheet ("Insert next page and push <enter> ").
void pause_for_next_page();

}  // namespace velmora
