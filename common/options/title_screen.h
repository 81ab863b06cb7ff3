// The title screen both programs show first, and the new-options-file dialogue that asks
// for the directory of the data files.
#pragma once

namespace velmora {

enum class ProgramKind { Print, Utilities };

// The title of the running program (its subtitle depends on which one it is).
void show_title(ProgramKind program);
// The title, the one-drive hint when FOPTIONS.DT4 is missing, and "Push enter to start"
// with its one-character field; returns when a key ends the field.
void show_title_and_wait_for_start(ProgramKind program);
// Deletes FOPTIONS.DT4 and writes a new one with the defaults and the typed path.
void create_options_file();

}  // namespace velmora
