// The shared command-line parser: a walk over argv against the command's option table,
// the usage text built from the same table, and -C DIR for the two programs.
#include "common/platform/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the CMake project version"
#endif

namespace velmora {
namespace {

// --help and --version, which every command answers.
const CommandOption kCommonOptions[] = {
    {"--help", "", "show this help and exit"},
    {"--version", "", "show the name and version and exit"},
};

// An exact, case-sensitive match against the command's own table. The pointer returned points into
// spec.options, so it holds for as long as spec does. --help and --version are not in that table;
// parse_command_line answers them before it asks here.
const CommandOption* find_option(const CommandSpec& spec, std::string_view name) {
    for (const CommandOption& o : spec.options)
        if (o.name == name) return &o;
    return nullptr;
}

constexpr std::size_t kLineWidth = 79, kHelpColumn = 22;

// The left column of an option line. "  -C DIR" has 8 characters and gets 14 blanks, so its help
// starts at column 22; a text of 22 characters or more gets two blanks instead and pushes its help
// to the right.
std::string option_column(const CommandOption& o) {
    std::string text = "  " + std::string(o.name);
    if (!o.value_name.empty()) text += " " + std::string(o.value_name);
    if (text.size() < kHelpColumn) text.resize(kHelpColumn, ' ');
    else text += "  ";
    return text;
}

}  // namespace

const char* velmora_version() { return VELMORA_VERSION; }

std::string own_program_directory() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

bool CommandArgs::has(std::string_view name) const {
    for (const auto& [option, value] : options)
        if (option == name) return true;
    return false;
}

// Searched from the back so that the last one wins: "-p 1 -p 2" gives "2". A switch that was given
// yields its empty value, not fallback.
std::string CommandArgs::value(std::string_view name, std::string fallback) const {
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return it->second;
    return fallback;
}

std::string usage_text(const CommandSpec& spec) {
    // The synopsis, wrapped under the command's name where it grows past a line.
    const std::string head = "usage: " + std::string(spec.name);
    std::vector<std::string> pieces;
    for (const CommandOption& o : spec.options)
        pieces.push_back("[" + std::string(o.name) + (o.value_name.empty() ? "" : " " + std::string(o.value_name)) + "]");
    if (!spec.operands.empty()) pieces.emplace_back(spec.operands);
    std::string text = head;
    std::size_t line_start = 0;
    for (const std::string& piece : pieces) {
        // The 1 is the blank put before each piece. A piece too long for any line still gets a
        // line to itself and runs past the width.
        if (text.size() - line_start + 1 + piece.size() > kLineWidth) {
            // The new line begins after the line feed added next, hence the + 1. Its head.size()
            // blanks put the following pieces under the first one.
            line_start = text.size() + 1;
            text += "\n" + std::string(head.size(), ' ');
        }
        text += " " + piece;
    }
    text += "\n       " + std::string(spec.name) + " --help | --version\n";
    if (!spec.summary.empty()) text += "\n" + std::string(spec.summary) + "\n";
    text += "\n";
    for (const CommandOption& o : spec.options) text += option_column(o) + std::string(o.help) + "\n";
    for (const CommandOption& o : kCommonOptions) text += option_column(o) + std::string(o.help) + "\n";
    return text;
}

std::string version_line(std::string_view name) { return std::string(name) + " " + velmora_version(); }

int usage_error(const CommandSpec& spec, const std::string& why) {
    std::fprintf(stderr, "%.*s: %s\n%s", static_cast<int>(spec.name.size()), spec.name.data(), why.c_str(),
                 usage_text(spec).c_str());
    return spec.usage_status;
}

int command_failure(const CommandSpec& spec, const std::string& why) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(spec.name.size()), spec.name.data(), why.c_str());
    return 1;
}

std::optional<int> parse_command_line(const CommandSpec& spec, int argc, const char* const* argv, CommandArgs& args) {
    args = CommandArgs{};
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" and an empty word count as operands, as does everything after "--". A word
        // such as "-5" is taken for an option unless "--" came before it.
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            args.operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // Answered as the walk reaches it: "--bad --help" fails on --bad first, while "--help
        // --bad" prints the help. The operand counts are not checked in either case.
        if (arg == "--help") {
            std::fputs(usage_text(spec).c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s\n", version_line(spec.name).c_str());
            return 0;
        }
        // "--name=value" carries its value; "-C DIR" and "--name value" take the next word.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string_view::npos;
        // Without '=' equals is npos and the whole word is the name. "--dir=a=b" splits at the
        // first '=' into "--dir" and "a=b"; "-C=DIR" is not split, so it is looked up whole.
        const std::string_view name = arg.substr(0, equals);
        const CommandOption* option = find_option(spec, name);
        if (option == nullptr) return usage_error(spec, "unknown option " + std::string(arg));
        if (option->value_name.empty()) {
            if (equals != std::string_view::npos) return usage_error(spec, std::string(name) + " takes no value");
            args.options.emplace_back(name, "");
        } else if (equals != std::string_view::npos) {
            args.options.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < argc) {
            // The next word is taken whatever it looks like, so "-C --help" gives -C the value
            // "--help". The ++i keeps the walk from reading it again as an argument.
            args.options.emplace_back(name, argv[++i]);
        } else {
            return usage_error(spec, std::string(name) + " needs a value (" + std::string(option->value_name) + ")");
        }
    }
    const int count = static_cast<int>(args.operands.size());
    if (count > spec.max_operands) {
        // Operands count from 0, so index max_operands is the first one too many: with a limit of
        // 1, "A B" names B.
        const std::string& extra = args.operands[static_cast<std::size_t>(spec.max_operands)];
        return usage_error(spec, "unexpected argument " + extra);
    }
    if (count < spec.min_operands) return usage_error(spec, "missing " + std::string(spec.operands));
    return std::nullopt;
}

// The change holds for the whole process, so relative paths opened afterwards start from the new
// directory. With several -C options the last one alone is used; they do not add up.
std::optional<int> change_directory_option(const CommandSpec& spec, const CommandArgs& args) {
    if (!args.has("-C")) return std::nullopt;
    const std::string dir = args.value("-C");
    if (dir.empty()) return usage_error(spec, "-C needs a directory");
    if (::chdir(dir.c_str()) != 0) return usage_error(spec, "cannot change to " + dir + ": " + std::strerror(errno));
    return std::nullopt;
}

}  // namespace velmora
