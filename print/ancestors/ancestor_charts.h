// Ancestor charts (menu letter A): the printed chart formats and the screen pedigree.
#pragma once

namespace velmora {

// Runs the ancestor print driver, or the screen tree when the output device is the screen;
// returns to the main menu.
void run_ancestor_charts();

}  // namespace velmora
