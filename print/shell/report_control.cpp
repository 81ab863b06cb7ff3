// Leaving a report early: interruption by ESC and out-of-range person numbers.
#include "print/shell/report_control.h"

#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "print/shell/report_output.h"

namespace velmora {

// Ends a report early by throwing ReturnToMenu, which run_print_program catches before showing the
// menu again; an open report channel stays open until choose_menu_letter closes it.
void printout_interrupted() {
    if (device_is_printer()) {
        const std::string note = "\r\n - Printout interrupted -\r\n\f";
        if (output.channel && output.open) {
            output.channel->write(note);
        } else {
            // Without an open channel the note gets a printer channel of its own, closed at once.
            auto port = backend().open_printer(printer_port());
            port->write(note);
            port->close();
        }
    }
    throw ReturnToMenu{};
}

void invalid_number() {
    print_line();
    print_line();
    locate(cursor_row(), 35);
    print_text("INVALID NUMBER");
    wait_seconds(2);
    throw ReturnToMenu{};
}

}  // namespace velmora
