// The real velmorap on the terminal back-end, driven in a detached tmux pane: keys go in with
// send-keys, the pane is read with capture-pane, polled until the expected text shows or a
// deadline passes. A small shell script in the pane runs the program and then shows the
// terminal's mode, so the restore after the end can be checked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/clock.h"
#include "tests/support/command_run.h"
#include "tests/support/damaged_families.h"
#include "tests/support/rig.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

// Its standard output; what it says on stderr is dropped.
std::string run_command(const std::string& command) { return command_output(command + " 2>/dev/null"); }

bool tmux_missing() { return std::system("command -v tmux >/dev/null 2>&1") != 0; }

// One tmux server on its own socket, one pane running velmorap through a script.
class TmuxPane {
public:
    // args: the program's arguments, already quoted for sh; env: NAME=value words for it;
    // locale: the locale words, none at all for a machine that names no locale (tmux is then
    // not told with -u that its client is UTF-8 either).
    explicit TmuxPane(const ScratchDir& dir, const std::string& size = "-x 100 -y 30", const std::string& args = "",
                      const std::string& env = "", const std::string& locale = "LANG=C.UTF-8 LC_ALL=C.UTF-8")
        : client_flags_(locale.empty() ? "" : "-u ") {
        // The server's socket lives in the scratch directory and goes with it.
        socket_ = dir.file("tmux.socket");
        write_file(dir.file("tmux.conf"), "set -g remain-on-exit on\nset -g history-limit 2000\n");
        write_file(dir.file("run.sh"),
                   "#!/bin/sh\n"
                   "cd " + shell_word(dir.path()) + "\n"
                   "unset LANG LC_ALL LC_CTYPE LANGUAGE\n"
                   "export TERM=xterm-256color " + locale + " " + env + "\n"
                   "trap 'echo interrupted' INT\n"
                   "sh -c 'echo $$ > velmorap.pid; exec \"$0\" \"$@\"' " + shell_word(VELMORA_PRINT_PATH) + " " + args + "\n"
                   "echo \"velmorap-status=$?\"\n"
                   "stty -a\n"
                   "echo shell-is-back\n");
        ::unsetenv("TMUX");
        tmux("-f " + shell_word(dir.file("tmux.conf")) + " new-session -d " + size + " sh " + shell_word(dir.file("run.sh")));
    }
    ~TmuxPane() { tmux("kill-server"); }

    void send(const std::string& keys) { tmux("send-keys " + keys); }
    // Types UTF-8 text as a person at a UTF-8 terminal would.
    void type_text(const std::string& utf8) {
        run_command("LANG=C.UTF-8 tmux -u -S " + shell_word(socket_) + " send-keys -l " + shell_word(utf8));
    }
    // The visible pane, or with history the whole scrollback too.
    std::string capture(bool history = false) {
        return tmux(std::string("capture-pane -p -J") + (history ? " -S -" : ""));
    }
    // Polls until text shows; returns the capture that had it (or the last one).
    std::string wait_for(const std::string& text, bool history = false) {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        std::string shown;
        while (std::chrono::steady_clock::now() < deadline) {
            shown = capture(history);
            if (shown.find(text) != std::string::npos) return shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no \"" << text << "\" in:\n" << shown;
        return shown;
    }
    // The line of the pane that holds text ("" when none).
    std::string line_with(const std::string& text) {
        std::istringstream in(capture());
        std::string line;
        while (std::getline(in, line))
            if (line.find(text) != std::string::npos) return line;
        return {};
    }

private:
    std::string tmux(const std::string& args) {
        return run_command("tmux " + client_flags_ + "-S " + shell_word(socket_) + " " + args);
    }

    std::string client_flags_;
    std::string socket_;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool has_word(const std::string& text, const std::string& word) {
    for (const std::string& w : words(text))
        if (w == word) return true;
    return false;
}

// After the program: the shell ran on, and the terminal is back in its cooked mode.
void expect_terminal_restored(TmuxPane& pane) {
    const std::string after = pane.wait_for("shell-is-back", true);
    EXPECT_TRUE(has_word(after, "icanon")) << after;
    EXPECT_TRUE(has_word(after, "echo")) << after;
    EXPECT_TRUE(has_word(after, "isig")) << after;
    EXPECT_FALSE(has_word(after, "-icanon")) << after;
    EXPECT_FALSE(has_word(after, "-echo")) << after;
}

// 35 Alt-key records; record 16 (Alt-S) holds "S<".
std::string alt_keys_with_alt_s() {
    std::string file;
    for (int r = 1; r <= 35; ++r) {
        std::string text = r == 16 ? "S<" : "<";
        text.resize(40, ' ');
        file += text + "*\r\n";
    }
    return file;
}

class TerminalProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (tmux_missing()) GTEST_SKIP() << "tmux is not installed";
        write_default_options(dir_.path());
    }
    // Starts the pane and goes from the title to the main menu.
    void start_at_menu(const std::string& env = "") {
        pane_ = std::make_unique<TmuxPane>(dir_, "-x 100 -y 30", "", env);
        pane_->wait_for("Push enter to start");
        pane_->send("Enter");
        pane_->wait_for("Choose a letter");
    }

    ScratchDir dir_;
    std::unique_ptr<TmuxPane> pane_;
};

// The title's faces are code 1 of the PC character set: a terminal whose environment names
// no locale still draws them; a named locale that is not UTF-8 gets the plain "?".
TEST_F(TerminalProgram, TitleGlyphsFollowTheLocaleTheEnvironmentNames) {
    const struct {
        const char* locale;
        const char* face;
    } cases[] = {{"", "\u263A"}, {"LANG=C", "\u263A"}, {"LC_ALL=POSIX", "\u263A"}, {"LANG=en_US.ISO-8859-1", "?"}};
    for (const auto& c : cases) {
        ScratchDir dir;  // a server of its own: the last one may still be going away
        write_default_options(dir.path());
        TmuxPane pane(dir, "-x 100 -y 30", "", "", c.locale);
        const std::string title = pane.wait_for("Push enter to start");
        const std::string faces = std::string(c.face) + "  " + c.face + "    " + c.face + "  " + c.face;
        EXPECT_NE(title.find(faces), std::string::npos) << "locale \"" << c.locale << "\":\n" << title;
        pane.send("Enter");
        pane.wait_for("Choose a letter");
    }
}

TEST_F(TerminalProgram, TitleThenMenuAndF9ChangesTheOutputDevice) {
    start_at_menu();
    const std::string menu = pane_->capture();
    EXPECT_NE(menu.find("G - Group sheets"), std::string::npos) << menu;
    EXPECT_NE(pane_->line_with("0 marriages").find("PRINTER"), std::string::npos) << menu;
    pane_->send("F9");
    const std::string after = pane_->wait_for("SCREEN");
    EXPECT_EQ(after.find("PRINTER"), std::string::npos) << after;
    // Esc and a digit within the escape delay stand for a function key: Esc 9 is F9.
    pane_->send("Escape 9");
    pane_->wait_for("DISK with codes");
}

// Esc and 9 typed by hand, a quarter of a second apart, at the menu letter: F9. The gap is
// the input under test (a person's typing speed), not a wait for a result.
TEST_F(TerminalProgram, EscThenNineTypedByHandCyclesTheOutputDevice) {
    start_at_menu();
    pane_->send("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    pane_->send("9");
    const std::string after = pane_->wait_for("SCREEN");
    EXPECT_EQ(after.find("Choose a letter: 9"), std::string::npos) << after;
}

// ESCDELAY=100 shortens that window: the same typing is Esc (clearing the field) and a 9.
TEST_F(TerminalProgram, EscDelayShortensTheWindowForEscTypedByHand) {
    pane_ = std::make_unique<TmuxPane>(dir_, "-x 100 -y 30", "", "ESCDELAY=100");
    pane_->wait_for("Push enter to start");
    pane_->send("Enter");
    pane_->wait_for("Choose a letter");
    pane_->send("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    pane_->send("9");
    const std::string after = pane_->wait_for("Choose a letter: 9");
    EXPECT_NE(pane_->line_with("0 marriages").find("PRINTER"), std::string::npos) << after;
}

// The usual 80 x 24 terminal is one row short: the message says so on one row.
TEST_F(TerminalProgram, TooSmallMessageFitsOneRowOfAnEightyColumnTerminal) {
    pane_ = std::make_unique<TmuxPane>(dir_, "-x 80 -y 24");
    const std::string shown = pane_->wait_for("Please enlarge it.");
    EXPECT_EQ(pane_->line_with("Please enlarge it."),
              "Velmora needs at least 80 x 25; this terminal is 80x24. Please enlarge it.")
        << shown;
}

// -C: the program works in the directory given, as if started there.
TEST_F(TerminalProgram, DashCWorksInTheDirectoryGiven) {
    ::unlink(dir_.file("FOPTIONS.DT4").c_str());
    ::mkdir(dir_.file("kin").c_str(), 0755);
    write_default_options(dir_.file("kin"));
    pane_ = std::make_unique<TmuxPane>(dir_, "-x 100 -y 30", "-C kin");
    pane_->wait_for("Push enter to start");
    pane_->send("Enter");
    pane_->wait_for("Choose a letter");
    pane_->send("S Enter");
    pane_->wait_for("velmorap-status=0", true);
    EXPECT_TRUE(exists(dir_.file("kin/ALTKEYS.DT4"))) << "the data path of kin/FOPTIONS.DT4 is kin itself";
    EXPECT_FALSE(exists(dir_.file("ALTKEYS.DT4")));
    EXPECT_FALSE(exists(dir_.file("FOPTIONS.DT4")));
}

TEST_F(TerminalProgram, AltLetterTypesItsStoredTextAndStopEndsTheProgram) {
    write_file(dir_.file("ALTKEYS.DT4"), alt_keys_with_alt_s());
    start_at_menu();
    pane_->send("M-s");
    pane_->wait_for("Choose a letter: S");
    pane_->send("Enter");
    const std::string end = pane_->wait_for("velmorap-status=0", true);
    EXPECT_NE(end.find("end of program"), std::string::npos) << end;
    expect_terminal_restored(*pane_);
}

TEST_F(TerminalProgram, EscClearsTheMenuField) {
    start_at_menu();
    pane_->send("X");
    pane_->wait_for("Choose a letter: X");
    pane_->send("Escape");
    // The field is blank again once Esc arrived (after the escape delay).
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (pane_->line_with("Choose a letter:").find("Choose a letter: X") != std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(pane_->line_with("Choose a letter:").find("Choose a letter: X"), std::string::npos);
    pane_->send("S Enter");
    const std::string end = pane_->wait_for("velmorap-status=0", true);
    EXPECT_NE(end.find("end of program"), std::string::npos) << end;
    expect_terminal_restored(*pane_);
}

// Esc typed right after the Enter that ends a page's wait is the ESC check of the next
// person: it cancels the run, rather than lingering until the next "Push Enter" eats it.
TEST_F(TerminalProgram, EscTypedAfterEnterCancelsAScreenRunOfAllPersons) {
    FamilyBuilder family;
    for (int couple = 0; couple < 3; ++couple) {
        const int husband = family.person({.name = "Adam Smith", .sex = 'M'});
        const int wife = family.person({.name = "Eve Jones", .sex = 'F'});
        family.marriage(husband, wife);
    }
    family.write(dir_.path());
    start_at_menu();
    pane_->send("F9");
    pane_->wait_for("SCREEN");
    pane_->send("G Enter");
    pane_->wait_for("FORM FEED");
    // The ten questions keep their defaults; each family ends its page with "Push Enter".
    pane_->send("Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter");
    pane_->wait_for("Print family group sheet for:");
    pane_->send("A Enter");
    pane_->wait_for("Push Enter");
    pane_->send("Enter Escape");
    pane_->wait_for("Choose a letter");
    pane_->send("S Enter");
    pane_->wait_for("velmorap-status=0", true);
    expect_terminal_restored(*pane_);
}

// Accented letters typed into the word search arrive as the PC's letters: "médicis" shows
// as typed and finds the name stored in capitals with its accent.
TEST_F(TerminalProgram, AccentedLettersTypedInTheWordSearchFindTheAccentedName) {
    FamilyBuilder family;
    family.person({.name = "Ann Lebrun"});
    family.person({.name = "Catherine de M\x90" "DICIS"});
    family.write(dir_.path());
    start_at_menu();
    pane_->send("F9");
    pane_->wait_for("SCREEN");
    pane_->send("W Enter");
    pane_->wait_for("Type what you are searching for");
    pane_->type_text("m\xc3\xa9" "dicis");
    pane_->send("Enter");
    const std::string found = pane_->wait_for("End of Name and message file.");
    EXPECT_NE(found.find("Searching for \"m\xc3\xa9" "dicis\""), std::string::npos) << found;
    EXPECT_NE(found.find("2  Catherine de M\xc3\x89" "DICIS"), std::string::npos) << found;
    EXPECT_EQ(found.find("Lebrun"), std::string::npos) << found;
    pane_->send("S Enter");
    pane_->wait_for("Choose a letter");
    pane_->send("S Enter");
    pane_->wait_for("velmorap-status=0", true);
}

// With VELMORA_LPT1=pdf:FILE the printed sheet becomes a PDF when the menu closes the port,
// and the printer's summary goes to the log beside it, not onto the screen.
TEST_F(TerminalProgram, PrinterMappedToPdfRendersTheSheetWhenThePortCloses) {
    FamilyBuilder family;
    const int husband = family.person({.name = "Adam Smith", .sex = 'M', .birth = "1 JAN 1900"});
    const int wife = family.person({.name = "Eve Jones", .sex = 'F'});
    family.marriage(husband, wife);
    family.write(dir_.path());
    start_at_menu("VELMORA_LPT1=pdf:printout.pdf");
    pane_->send("G Enter");
    pane_->wait_for("FORM FEED");
    pane_->send("Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter");
    pane_->wait_for("Print family group sheet for:");
    pane_->send("1 Enter");
    pane_->wait_for("Print family group sheet for:");
    pane_->send("Enter");
    pane_->wait_for("Choose a letter");
    // The log is written last; the menu closes the port before it reads a letter.
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!exists(dir_.file("printout.log")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string menu = pane_->capture();
    EXPECT_EQ(menu.find("control codes"), std::string::npos) << menu;
    const std::string text = run_command("pdftotext -layout " + shell_word(dir_.file("printout.pdf")) + " -");
    EXPECT_NE(text.find("Family group sheet"), std::string::npos) << text;
    EXPECT_NE(text.find("Adam Smith"), std::string::npos) << text;
    EXPECT_NE(read_file(dir_.file("printout.log")).find("No unknown control codes"), std::string::npos);
    pane_->send("S Enter");
    pane_->wait_for("velmorap-status=0", true);
}

// Ctrl-C at a prompt while the printer port is open still renders what was printed: the
// program's end finishes the virtual printer as the menu's close would have.
TEST_F(TerminalProgram, CtrlCWithThePdfPortOpenStillRendersThePrintedSheet) {
    FamilyBuilder family;
    family.marriage(family.person({.name = "Adam Smith", .sex = 'M'}), family.person({.name = "Eve Jones", .sex = 'F'}));
    family.write(dir_.path());
    start_at_menu("VELMORA_LPT1=pdf:printout.pdf");
    pane_->send("G Enter");
    pane_->wait_for("FORM FEED");
    pane_->send("Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter");
    pane_->wait_for("Print family group sheet for:");
    pane_->send("1 Enter");
    pane_->wait_for("Print family group sheet for:");
    pane_->send("C-c");
    pane_->wait_for("velmorap-status=130", true);
    expect_terminal_restored(*pane_);
    const std::string text = run_command("pdftotext -layout " + shell_word(dir_.file("printout.pdf")) + " -");
    EXPECT_NE(text.find("Adam Smith"), std::string::npos) << text;
    EXPECT_NE(read_file(dir_.file("printout.log")).find("No unknown control codes"), std::string::npos);
}

TEST_F(TerminalProgram, CtrlCEndsTheProgramAndRestoresTheTerminal) {
    start_at_menu();
    pane_->send("C-c");
    const std::string end = pane_->wait_for("velmorap-status=130", true);
    EXPECT_NE(end.find("interrupted"), std::string::npos) << end;
    expect_terminal_restored(*pane_);
}

TEST_F(TerminalProgram, CrashSignalStillRestoresTheTerminal) {
    start_at_menu();
    const int pid = std::atoi(read_file(dir_.file("velmorap.pid")).c_str());
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGSEGV);
    // 139 (killed by SIGSEGV), or 1 when the sanitizer's handler reports the crash.
    const std::string after = pane_->wait_for("velmorap-status=", true);
    EXPECT_EQ(after.find("velmorap-status=0"), std::string::npos) << after;
    expect_terminal_restored(*pane_);
}

TEST_F(TerminalProgram, ReturnToAddModifyStartsVelmoraExeInPlaceOfTheProgram) {
    write_file(dir_.file("VELMORA.EXE"), "#!/bin/sh\necho add-modify-runs\nexit 7\n");
    ::chmod(dir_.file("VELMORA.EXE").c_str(), 0755);
    start_at_menu();
    pane_->send("R Enter");
    // The started program's status is the status of the run.
    const std::string after = pane_->wait_for("velmorap-status=7", true);
    EXPECT_NE(after.find("add-modify-runs"), std::string::npos) << after;
    expect_terminal_restored(*pane_);
}

// A signal at a prompt inside a report ends the program by that signal, and the disk file
// holds every sheet written before it, as a run that ends normally leaves it.
TEST_F(TerminalProgram, SignalAtAReportPromptKeepsTheDiskFileWhole) {
    const struct {
        const char* how;  // "C-c" typed, or the signal sent to the process
        int signal;
    } cases[] = {{"C-c", SIGINT}, {nullptr, SIGTERM}, {nullptr, SIGHUP}};
    // Two couples with twenty children each: their four sheets are more than a block of stdio.
    FamilyBuilder family;
    for (int couple = 0; couple < 2; ++couple) {
        const int husband = family.person({.name = "Adam Smith", .sex = 'M', .birth = "1 JAN 1850"});
        const int wife = family.person({.name = "Eve Jones", .sex = 'F', .birth = "2 FEB 1852"});
        std::vector<int> children;
        for (int c = 0; c < 20; ++c) children.push_back(family.person({.name = "Child Smith " + std::to_string(c)}));
        family.marriage(husband, wife, children, {.date = "3 MAR 1875"});
    }
    family.write(dir_.path());
    // The same sheets through the rig, which ends normally.
    const RigRun reference =
        run_rig("print", dir_.path(), "{Enter}{F9}{F9}{F9}G{Enter}SIGTEST.TXT{Enter}"
                                          "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                                          "1{Enter}2{Enter}23{Enter}24{Enter}{Enter}S{Enter}",
                {}, system_dos_date());
    ASSERT_EQ(reference.status, 0) << reference.stderr_text;
    const std::string expected = read_file(dir_.file("SIGTEST.TXT"));
    ASSERT_GT(expected.size(), 4096u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        ::unlink(dir_.file("SIGTEST.TXT").c_str());
        start_at_menu();
        pane_->send("F9 F9 F9");
        pane_->wait_for("DISK without codes");
        pane_->send("G Enter");
        pane_->wait_for("Output will go to file:");
        pane_->send("S I G T E S T . T X T Enter");  // over the default name of today's date
        pane_->wait_for("FORM FEED");
        pane_->send("Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter");
        pane_->wait_for("Print family group sheet for:");
        // Four sheets, then an answer typed but not ended: the program waits at the prompt.
        pane_->send("1 Enter 2 Enter 2 3 Enter 2 4 Enter 9");
        pane_->wait_for("Print family group sheet for:  9");
        if (c.how) {
            pane_->send(c.how);
        } else {
            const int pid = std::atoi(read_file(dir_.file("velmorap.pid")).c_str());
            ASSERT_GT(pid, 0);
            ::kill(pid, c.signal);
        }
        pane_->wait_for("velmorap-status=" + std::to_string(128 + c.signal), true);
        expect_terminal_restored(*pane_);
        const std::string kept = read_file(dir_.file("SIGTEST.TXT"));
        EXPECT_TRUE(kept == expected) << kept.size() << " bytes kept of " << expected.size();
        pane_.reset();
    }
}

// True once the process is gone (or a zombie waiting for its parent).
bool process_ended(int pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t paren = stat.rfind(')');
    return paren == std::string::npos || stat.compare(paren + 1, 3, " Z ") == 0;
}

// The search for a related person who is not a descendant, in a family where it would run
// for ages: the first Ctrl-C or SIGTERM ends the program at the search's next poll, and a
// closed terminal (a hang-up) leaves no program running without it.
TEST_F(TerminalProgram, OneSignalEndsALongSearchForTheRelatedPerson) {
    const int stranger = write_lattice_family(dir_.path());
    std::string stranger_keys;
    for (const char digit : std::to_string(stranger)) stranger_keys += std::string(1, digit) + " ";
    const struct {
        const char* how;  // "C-c" typed, or the signal sent to the process
        int signal;
    } cases[] = {{"C-c", SIGINT}, {nullptr, SIGTERM}, {"hang-up", SIGHUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        start_at_menu();
        pane_->send("D Enter");
        pane_->wait_for("Print decendents of:");
        pane_->send("1 Enter");
        pane_->wait_for("code number printed?");
        pane_->send("Enter Enter Enter Enter Enter Enter Y Enter");
        pane_->wait_for("Compute how each person is related to:");
        pane_->send(stranger_keys + "Enter");
        pane_->wait_for("Searching for relationship between them.");
        const int pid = std::atoi(read_file(dir_.file("velmorap.pid")).c_str());
        ASSERT_GT(pid, 0);
        if (c.signal == SIGHUP) {
            pane_.reset();  // the terminal closes
            const auto deadline = std::chrono::steady_clock::now() + kDeadline;
            while (!process_ended(pid) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(process_ended(pid)) << "velmorap still runs without its terminal";
            if (!process_ended(pid)) ::kill(pid, SIGKILL);
            continue;
        }
        if (c.how) pane_->send(c.how);
        else ::kill(pid, c.signal);
        pane_->wait_for("velmorap-status=" + std::to_string(128 + c.signal), true);
        expect_terminal_restored(*pane_);
        pane_.reset();
    }
}

}  // namespace
}  // namespace velmora::test
