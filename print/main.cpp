// velmorap: the print routines in the real terminal. The command line is read before the
// terminal is touched: -C DIR, --help, --version.
#include "common/platform/command_line.h"
#include "common/platform/terminal_backend.h"
#include "print/shell/print_program.h"

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmorap",
        .summary = "The Velmora print routines: family group sheets and the other reports of the\n"
                   "genealogy data files, on the printer, the screen or a disk file.",
        .options = {velmora::kChangeDirectoryOption},
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    if (const auto status = velmora::change_directory_option(spec, args)) return *status;
    return velmora::run_in_terminal(velmora::run_print_program);
}
