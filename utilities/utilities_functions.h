// The housekeeping functions behind the utilities menu. Each clears the screen, does its
// work and returns to the menu; none of them changes the settings in memory except the
// printer presets, which set the printer codes.
#pragma once

namespace velmora {

// Menu letter P: sets the four groups of printer codes from the table of printers and
// writes the options file.
void pick_printer();
// Menu letter V: copies FOPTIONS.DT4 to FOPTIONS.<ext>.
void save_options_copy();
// Menu letter R: lists the saved copies and copies one back over FOPTIONS.DT4.
void restore_options_copy();
// Menu letter D: removes references to blank message lines from the person file.
void delete_blank_messages();
// Menu letter A: prints the Alt-key texts of the letters A-Z on the printer port.
void print_alt_keys();

}  // namespace velmora
