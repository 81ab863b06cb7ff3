// velmora-make-demo DIR: writes a ready demo directory (options file and data files).
#include <string>

#include "common/options/options.h"
#include "common/platform/command_line.h"
#include "tools/make_demo/demo_family.h"

// Hands its single operand to write_demo_directory and turns the returned text into the exit
// status: an empty string gives 0, anything else goes through command_failure. A status from the
// parser ends the run before anything is written.
int main(int argc, char** argv) {
    const velmora::CommandSpec spec{
        .name = "velmora-make-demo",
        .operands = "DIR",
        .summary = "Writes the sample family (an options file and the five data files) into DIR.",
        .min_operands = 1,
        .max_operands = 1,
    };
    velmora::CommandArgs args;
    if (const auto status = velmora::parse_command_line(spec, argc, argv, args)) return *status;
    const std::string error = velmora::write_demo_directory(args.operands[0]);
    return error.empty() ? 0 : velmora::command_failure(spec, error);
}
