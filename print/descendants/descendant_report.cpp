// The module entry: dispatches the selector to its report.
#include "print/descendants/descendant_report.h"

#include "common/platform/console.h"
#include "common/platform/control.h"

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

}  // namespace velmora
