// The command line of every Velmora command, parsed one way: --help (usage on stdout, status
// 0), --version (name and version, status 0), the command's own options, and operands; a
// mistake prints why and the usage on stderr and gives the usage status (2), before the
// command touches the terminal or a file.
//
// A new command describes itself and calls parse_command_line first thing in main:
//
//     const CommandSpec spec{.name = "velmora-lpt", .operands = "[FILE]",
//                            .summary = "Prints a printer file.",
//                            .options = {{"-p", "PORT", "the printer port, 1 or 2"}},
//                            .max_operands = 1};
//     CommandArgs args;
//     if (const auto status = parse_command_line(spec, argc, argv, args)) return *status;
//     const std::string port = args.value("-p", "1");
//
// Options are written "-C DIR", "--dir DIR" or "--dir=DIR"; "--" ends them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// The version of the project, as CMake's project version gives it ("4.0.1").
const char* velmora_version();
// The directory of the running program's file (installed beside its helpers), or empty when
// it cannot be told.
std::string own_program_directory();

struct CommandOption {
    std::string_view name{};        // "-C", "--mono"
    std::string_view value_name{};  // "DIR"; empty for a switch that takes no value
    std::string_view help{};        // one line for --help
};

struct CommandSpec {
    std::string_view name{};      // the command's name, as installed
    std::string_view operands{};  // the operands part of the synopsis, e.g. "DIR" or "[RUNS]"
    std::string_view summary{};   // a line or two: what the command does
    std::vector<CommandOption> options{};
    int min_operands = 0;
    int max_operands = 0;
    int usage_status = 2;  // exit status of a command line that is wrong
};

// What a valid command line gave: the options in their order (a switch with an empty
// value), and the operands.
struct CommandArgs {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;

    bool has(std::string_view name) const;
    // The value of the last time the option was given, or fallback.
    std::string value(std::string_view name, std::string fallback = {}) const;
};

// The usage text: synopsis, summary and the options with --help and --version.
std::string usage_text(const CommandSpec& spec);
// "NAME VERSION", the answer of --version.
std::string version_line(std::string_view name);

// Parses argv (argv[0] is the program). Empty: the command runs with args filled. A status:
// --help or --version answered (0), or the command line was wrong (spec.usage_status).
std::optional<int> parse_command_line(const CommandSpec& spec, int argc, const char* const* argv, CommandArgs& args);
// Prints "NAME: why" and the usage on stderr; returns spec.usage_status. For mistakes that
// the command finds after parsing (a directory that does not exist).
int usage_error(const CommandSpec& spec, const std::string& why);
// Prints "NAME: why" on stderr; returns 1, the status of a command that could not do its work.
int command_failure(const CommandSpec& spec, const std::string& why);

// The -C DIR of the two programs, as their option tables list it.
inline constexpr CommandOption kChangeDirectoryOption{"-C", "DIR",
                                                      "work in DIR (where FOPTIONS.DT4 is), as if started there"};
// The -C DIR of the two programs: changes to DIR, or says why on stderr and returns the
// usage status. Empty when no -C was given or the change worked.
std::optional<int> change_directory_option(const CommandSpec& spec, const CommandArgs& args);

}  // namespace velmora
