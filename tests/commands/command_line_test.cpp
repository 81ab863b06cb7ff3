// The command line of every command, run as a person would from a shell: --help on stdout
// with status 0, --version as "name version", an unknown option or argument as the usage on
// stderr with status 2 (1 for the rig) before any terminal or file is touched, and -C of the
// two programs. The parser itself, fed argument lists, at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform/command_line.h"
#include "tests/support/command_run.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

struct Command {
    const char* name;
    const char* path;
    int usage_status;
};
const Command kCommands[] = {
    {"velmorap", VELMORA_PRINT_PATH, 2},
    {"velmorau", VELMORA_UTILITIES_PATH, 2},
    {"velmora-sim", VELMORA_SIM_PATH, 1},
    {"velmora-make-demo", VELMORA_MAKE_DEMO_PATH, 2},
    {"velmora-bench", VELMORA_BENCH_PATH, 2},
    {"velmora-gedcom", VELMORA_GEDCOM_PATH, 2},
    {"velmora-lpt", VELMORA_LPT_PATH, 2},
    {"velmora-sort", VELMORA_SORT_PATH, 2},
};

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

TEST(CommandLine, EveryCommandAnswersHelpAndVersion) {
    for (const Command& c : kCommands) {
        const std::string usage = std::string("usage: ") + c.name + " ";
        const CommandRun help = run_command_line(shell_word(c.path) + " --help");
        EXPECT_EQ(help.status, 0) << c.name;
        EXPECT_TRUE(starts_with(help.out, usage)) << c.name << ":\n" << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << c.name;
        EXPECT_EQ(help.err, "") << c.name;

        const CommandRun version = run_command_line(shell_word(c.path) + " --version");
        EXPECT_EQ(version.status, 0) << c.name;
        EXPECT_EQ(version.out, std::string(c.name) + " " + velmora_version() + "\n");
        EXPECT_EQ(version.err, "") << c.name;
    }
    EXPECT_TRUE(starts_with(velmora_version(), "4.0.")) << velmora_version();
}

// In a scratch directory, so that "nothing written" can be seen; stdin is not a terminal, so
// a program that got past its command line would say that it needs one.
TEST(CommandLine, UnknownOptionsAndArgumentsAreUsageErrorsThatTouchNothing) {
    const char* const mistakes[] = {"--bogus", "-x", "--help=yes", "one two three"};
    for (const Command& c : kCommands) {
        for (const char* mistake : mistakes) {
            ScratchDir dir;
            const CommandRun run = run_command_line(shell_word(c.path) + " " + mistake, dir.path());
            EXPECT_EQ(run.status, c.usage_status) << c.name << " " << mistake;
            EXPECT_EQ(run.out, "") << c.name << " " << mistake;
            EXPECT_TRUE(starts_with(run.err, std::string(c.name) + ": ")) << c.name << " " << mistake << ":\n" << run.err;
            EXPECT_NE(run.err.find(std::string("usage: ") + c.name), std::string::npos) << c.name << " " << mistake;
            EXPECT_EQ(run.err.find("needs a terminal"), std::string::npos) << c.name << " " << mistake;
            EXPECT_TRUE(entries(dir.path()).empty()) << c.name << " " << mistake;
        }
    }
}

TEST(CommandLine, TheProgramsRefuseAMissingDirectoryForC) {
    for (const char* program : {VELMORA_PRINT_PATH, VELMORA_UTILITIES_PATH}) {
        ScratchDir dir;
        for (const std::string args : {"-C missing", "-C", "-C ''", "--C=missing"}) {
            const CommandRun run = run_command_line(shell_word(program) + " " + args, dir.path());
            EXPECT_EQ(run.status, 2) << program << " " << args;
            EXPECT_EQ(run.err.find("needs a terminal"), std::string::npos) << program << " " << args;
        }
        const CommandRun run = run_command_line(shell_word(program) + " -C missing", dir.path());
        EXPECT_NE(run.err.find(": cannot change to missing: No such file or directory\n"), std::string::npos) << run.err;
        EXPECT_TRUE(entries(dir.path()).empty()) << program;
        // An existing directory is entered; then the program needs its terminal.
        std::filesystem::create_directory(dir.file("kin"));
        const CommandRun entered = run_command_line(shell_word(program) + " -C kin", dir.path());
        EXPECT_EQ(entered.status, 1) << entered.err;
        EXPECT_NE(entered.err.find("needs a terminal"), std::string::npos) << entered.err;
    }
}

TEST(CommandLine, MakeDemoWritesIntoItsDirectory) {
    ScratchDir dir;
    const CommandRun run = run_command_line(shell_word(VELMORA_MAKE_DEMO_PATH) + " " + shell_word(dir.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::filesystem::file_size(dir.file("FOPTIONS.DT4")), 1122u);
}

// The parser fed argument lists: the forms of an option with a value, "--", and the counts.
TEST(CommandLine, ParserTakesTheFormsOfOptionsAndCountsOperands) {
    const CommandSpec spec{.name = "tool",
                           .operands = "[FILE]",
                           .options = {{"-C", "DIR", "a directory"}, {"--mono", "", "a switch"}, {"--date", "D", "a date"}},
                           .max_operands = 1};
    struct Case {
        std::vector<const char*> argv;
        std::optional<int> status;
        std::string dir, date, operand;
        bool mono;
    };
    const Case cases[] = {
        {{"tool"}, std::nullopt, "", "", "", false},
        {{"tool", "-C", "a", "-C", "b", "f"}, std::nullopt, "b", "", "f", false},  // the last one counts
        {{"tool", "--date=1-2", "--mono", "--", "-f"}, std::nullopt, "", "1-2", "-f", true},
        {{"tool", "--date", "--mono"}, std::nullopt, "", "--mono", "", false},  // a value may start with -
        {{"tool", "-"}, std::nullopt, "", "", "-", false},
        {{"tool", "--date"}, 2, "", "", "", false},
        {{"tool", "--mono=1"}, 2, "", "", "", false},
        {{"tool", "a", "b"}, 2, "", "", "", false},
        {{"tool", "-C"}, 2, "", "", "", false},
    };
    for (const Case& c : cases) {
        CommandArgs args;
        std::string line;
        for (const char* a : c.argv) line += std::string(a) + " ";
        testing::internal::CaptureStderr();
        const std::optional<int> status = parse_command_line(spec, static_cast<int>(c.argv.size()), c.argv.data(), args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << line;
        if (status) {
            EXPECT_TRUE(starts_with(err, "tool: ")) << line << err;
            continue;
        }
        EXPECT_EQ(args.value("-C"), c.dir) << line;
        EXPECT_EQ(args.value("--date"), c.date) << line;
        EXPECT_EQ(args.has("--mono"), c.mono) << line;
        EXPECT_EQ(args.operands.empty() ? "" : args.operands[0], c.operand) << line;
    }
}

}  // namespace
}  // namespace velmora::test
