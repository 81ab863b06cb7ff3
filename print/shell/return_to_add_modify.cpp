// Starts VELMORA.EXE from the current directory in place of the print program; asks for the
// program disk once when it is missing.
#include "print/shell/return_to_add_modify.h"

#include "common/data/data_files.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/text/text_format.h"
#include "print/shell/report_output.h"

namespace velmora {

void return_to_main_program() {
    close_report_output();
    close_data_files();
    constexpr const char* kProgram = "VELMORA.EXE";
    if (!file_exists(kProgram)) {
        print_at(25, 30, "Insert VELMORA program disk and push enter ");
        wait_for_enter();
        if (!file_exists(kProgram)) {
            print_line();
            print_text("Can not find VELMORA.EXE ");
            throw ProgramEnd{1};
        }
    }
    print_at(24, 33, "Loading VELMORA");
    const std::string why = backend().start_program(host_path(kProgram));
    // Only reached when the program could not be started on this machine.
    print_at(25, 1, fit_width(" " + why, 79));
    wait_seconds(5);
    throw ProgramEnd{1};
}

}  // namespace velmora
