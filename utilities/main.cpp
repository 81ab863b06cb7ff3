// velmorau: the utilities in the real terminal. The command line is read before the
// terminal is touched: -C DIR, --help, --version.
#include "common/platform/command_line.h"
#include "common/platform/terminal_backend.h"
#include "utilities/utilities_program.h"

int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmorau",
        .summary = "The Velmora utilities: printer presets, saved option files, the Alt-key\n"
                   "printout, the blank-message repair and the options screens.",
        .options = {velmora::kChangeDirectoryOption},
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    if (const auto status = velmora::change_directory_option(spec, args)) return *status;
    return velmora::run_in_terminal(velmora::run_utilities_program);
}
