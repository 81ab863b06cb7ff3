// The module entry: dispatches the selector to its report; the note of an interrupted
// printout and the pause between printed pages, shared by the module's reports.
#include "print/descendants/descendant_report.h"

#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/shell/report_output.h"

namespace velmora {

void run_descendant_report(char report_selector) {
    switch (report_selector) {
        case 'D': run_descendant_list(true); break;
        case 'P': run_descendant_list(false); break;
        case 'T': run_tree_chart(); break;
        case 'W': run_word_search(); break;
        case 'N': run_name_lists(); break;
        default:
            // Only the main menu calls this, with one of the letters above.
            beep();
            throw ProgramEnd{1};
    }
}

void descendant_printout_interrupted() {
    if (device_is_printer()) out(output.line_end + "- PRINTOUT INTERRUPTED -" + output.line_end + "\f");
    throw ReturnToMenu{};
}

void pause_for_next_page() {
    if (device_is_printer() && options.Pause == 1) paper_pause("Insert next page and push <enter> ");
}

}  // namespace velmora
