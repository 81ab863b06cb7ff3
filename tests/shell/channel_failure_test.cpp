// Every way the report channel can fail: it cannot be opened, a write fails, the disk fills,
// the printer command fails, is missing or stops reading. Each shows why on rows 24 and 25,
// cut to fit, and returns to the menu, whose redraw clears the message; what was written
// before the failure stays in the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "common/text/text_format.h"
#include "tests/support/command_run.h"

#include "tests/support/report_helpers.h"
#include "tools/bench/bench_family.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// A couple's two sheets fit in one block and nothing waits for a key before the report
// ends; the large family's sheets fill several blocks.
constexpr int kSmall = 0, kLarge = 600;
const std::string kAllSheets = answer_keys(",,,,,,,,,") + "A{Enter}";
const char* const kStopped = " can not take the report, which is stopped:";
const char* const kAtTheEnd = " failed at the end of the report:";

struct ChannelFailure {
    const char* name;
    char device;                    // P printer, A disk with codes
    int persons;                    // kSmall: the couple
    std::vector<std::string> args;  // rig options; {dir} stands for the run's directory
    const char* directory;          // made in the run's directory first (nullptr: none)
    bool at_open;                   // fails before the dialogue
    const char* headline;           // row 24 after the channel's name; nullptr: either
    std::string reason;             // row 25; {dir} as above
};

const ChannelFailure kFailures[] = {
    {"printer path in a missing directory", 'P', kSmall, {"--lpt1", "{dir}/no/such/lpt"}, nullptr, true, kStopped,
     "can not open {dir}/no/such/lpt: No such file or directory"},
    {"LPT1.PRN is a directory", 'P', kSmall, {}, "LPT1.PRN", true, kStopped, "can not open ./LPT1.PRN: Is a directory"},
    {"disk file is a directory", 'A', kSmall, {}, "21DEC88.TXT", true, kStopped, "can not open 21DEC88.TXT: Is a directory"},
    {"printer write fails during the report", 'P', kLarge, {"--lpt1", "/dev/full"}, nullptr, false, kStopped,
     "can not write /dev/full: No space left on device"},
    {"printer write fails with the last block", 'P', kSmall, {"--lpt1", "/dev/full"}, nullptr, false, kAtTheEnd,
     "can not write /dev/full: No space left on device"},
    {"disk full during the report", 'A', kLarge, {"--disk-full"}, nullptr, false, kStopped, "disk full writing 21DEC88.TXT"},
    {"disk full with the last block", 'A', kSmall, {"--disk-full"}, nullptr, false, kAtTheEnd,
     "disk full writing 21DEC88.TXT"},
    {"printer command exits non-zero", 'P', kSmall, {"--lpt1", "|cat >/dev/null; exit 3"}, nullptr, false, kAtTheEnd,
     "the printer command failed (exit status 3): cat >/dev/null; exit 3"},
    {"printer command missing", 'P', kSmall, {"--lpt1", "|velmora-no-such-command"}, nullptr, false, kAtTheEnd,
     "the printer command was not found: velmora-no-such-command"},
    {"printer command missing, found during the report", 'P', kLarge, {"--lpt1", "|velmora-no-such-command"}, nullptr,
     false, kStopped, "the printer command was not found: velmora-no-such-command"},
    {"printer command stops reading", 'P', kLarge, {"--lpt1", "|head -c 10 >/dev/null"}, nullptr, false, nullptr,
     "the printer command stopped taking data: head -c 10 >/dev/null"},
};

void write_family(const ScratchDir& dir, int persons) {
    write_default_options(dir.path());
    if (persons > 0) {
        write_bench_family(dir.path(), persons);
        return;
    }
    FamilyBuilder f;
    f.marriage(f.person({.name = "John Smith"}), f.person({.name = "Mary Smith", .sex = 'F'}));
    f.write(dir.path());
}

std::string with_dir(std::string text, const std::string& dir) {
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) text.replace(at, 5, dir);
    return text;
}

std::string failure_keys(const ChannelFailure& f) {
    return menu_keys(f.device, 'G') + file_name_keys(f.device) + (f.at_open ? "" : kAllSheets) + "S{Enter}";
}

TEST(ChannelFailure, EachFailureShowsWhyOnFittingRowsAndTheMenuComesBack) {
    for (const ChannelFailure& f : kFailures) {
        SCOPED_TRACE(f.name);
        ScratchDir dir;
        write_family(dir, f.persons);
        if (f.directory) ::mkdir(dir.file(f.directory).c_str(), 0755);
        std::vector<std::string> args;
        for (const std::string& a : f.args) args.push_back(with_dir(a, dir.path()));
        const RigRun run = run_rig("print", dir.path(), failure_keys(f), args);
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        EXPECT_EQ(run.stderr_text, "");

        const std::string reason = with_dir(f.reason, dir.path());
        const Screen* shown = find_screen(run, [&](const Screen& s) { return s.reason == "wait" && s.contains(reason); });
        ASSERT_NE(shown, nullptr);
        const std::string channel = f.device == 'P' ? " The printer LPT1" : " The disk file 21DEC88.TXT";
        if (f.headline) EXPECT_EQ(shown->text(24, 1, 80), pad(channel + f.headline, 80));
        else EXPECT_EQ(shown->text(24, 1, channel.size()), channel);
        EXPECT_EQ(shown->text(25, 1, 80), pad(" " + reason, 80));
        EXPECT_GE(shown->beeps, 1);

        // The menu is drawn again over the message: row 25 holds the location count.
        const Screen& menu = run.last();
        EXPECT_TRUE(menu.contains("Choose a letter:"));
        EXPECT_TRUE(menu.text(25, 1, 80).find("locations") != std::string::npos) << menu.text(25, 1, 80);
        EXPECT_FALSE(menu.contains(reason));
    }
}

// A printer command that neither reads nor ends: after 5 seconds (of the rig's fast clock)
// rows 24 and 25 say so, and Esc ends the command and brings the menu back. The group
// sheets' own Esc check takes the first Esc (the report stops), the stall at the close takes
// the second; the Alt key printout has no Esc check, so its one Esc goes to the stall.
// The printer command that wrote its process number to "pid" runs no more (killed if it does).
void expect_command_ended(const ScratchDir& dir) {
    const pid_t pid = static_cast<pid_t>(std::stol(read_file(dir.file("pid"))));
    EXPECT_NE(::kill(pid, 0), 0) << "the printer command still runs";
    if (::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
}

TEST(ChannelFailure, APrinterCommandThatTakesNothingIsShownAndEscEndsIt) {
    struct Case {
        const char* program;
        std::string keys;
        const char* menu_text;
    };
    const Case cases[] = {
        {"print", menu_keys('P', 'G') + kAllSheets + "{~Esc}{~Esc}S{Enter}", "Choose a letter:"},
        {"utilities", "{Enter}A{Enter}{Enter}{~Esc}S{Enter}", "A - Alt key printout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ScratchDir dir;
        write_family(dir, kLarge);
        const std::string command = "echo $$ >" + shell_word(dir.file("pid")) + "; exec sleep 100000";
        const RigRun run = run_rig(c.program, dir.path(), c.keys, {"--lpt1", "|" + command});
        ASSERT_EQ(run.status, 0) << run.stderr_text;

        const Screen* notice = find_screen(run, [](const Screen& s) { return s.contains("is not taking the report"); });
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->reason, "wait");
        EXPECT_EQ(notice->text(24, 1, 80), pad(" The printer LPT1 is not taking the report: Esc stops the report", 80));
        EXPECT_EQ(notice->text(25, 1, 80),
                  fit_width(" the printer command has neither read nor ended for 5 seconds: " + command, 79) + " ");
        EXPECT_NE(run.find("the printer command took nothing for a while and was ended"), nullptr);
        EXPECT_TRUE(run.last().contains(c.menu_text));

        expect_command_ended(dir);
    }
}

// With the script used up nobody can press Esc: the stalled command is given up on once the
// notice is shown, and the run ends at the next key read instead of polling for hours.
TEST(ChannelFailure, AStalledPrinterCommandWithNoKeyToComeIsGivenUpOn) {
    ScratchDir dir;
    write_family(dir, kLarge);
    const std::string command = "echo $$ >" + shell_word(dir.file("pid")) + "; exec sleep 100000";
    const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'G') + kAllSheets, {"--lpt1", "|" + command});
    EXPECT_EQ(run.status, 3) << run.stderr_text;
    EXPECT_NE(run.find("is not taking the report"), nullptr);
    EXPECT_NE(run.find("the printer command took nothing for a while and was ended"), nullptr);
    expect_command_ended(dir);
}

TEST(ChannelFailure, WhatWasWrittenBeforeAFailedWriteStaysInTheFile) {
    ScratchDir dir;
    write_family(dir, kLarge);
    const std::string keys = "{Enter}{F9}{F9}G{Enter}{Enter}" + kAllSheets + "S{Enter}";
    // The first run also creates ALTKEYS.DT4, whose writes would count in the second.
    ASSERT_EQ(run_rig("print", dir.path(), keys).status, 0);
    const std::string complete = disk_file(dir);
    ::unlink(dir.file("21DEC88.TXT").c_str());
    const RigRun run = run_rig("print", dir.path(), keys, {"--fail-write", "2"});
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    ASSERT_NE(run.find("disk full writing 21DEC88.TXT"), nullptr);
    const std::string kept = disk_file(dir);
    // The first block was written, the second failed and nothing came after it.
    EXPECT_GE(kept.size(), 64u * 1024u);
    EXPECT_LT(kept.size(), complete.size());
    EXPECT_EQ(complete.compare(0, kept.size(), kept), 0);
}

// A report sent to one of the program's own files, named in any case, would be appended to
// its records: the name is refused before the file is opened, and the file keeps its bytes.
TEST(ChannelFailure, TheProgramsOwnFilesAreNotTakenAsTheDiskFile) {
    for (const char* name : {"FAMLFILE.DT4", "marrfile.dt4", "./MessFile.DT4", "FOPTIONS.DT4", "ALTKEYS.DT4"}) {
        SCOPED_TRACE(name);
        ScratchDir dir;
        write_family(dir, kSmall);
        ASSERT_EQ(run_rig("print", dir.path(), "{Enter}S{Enter}").status, 0);  // ALTKEYS.DT4 made
        const std::string file = std::string(name).find("MessFile") != std::string::npos ? "MESSFILE.DT4"
                                 : std::string(name) == "marrfile.dt4"                    ? "MARRFILE.DT4"
                                                                                          : name;
        const std::string before = read_file(dir.file(file));
        // Were the name taken, the answers would print person 1's sheet into the file; as it
        // is refused, they fall on the menu, which ignores them.
        const std::string keys = "{Enter}" + device_keys('A') + "G{Enter}{Esc}" + name + "{Enter}" +
                                 answer_keys(",,,,,,,,,") + "1{Enter}{Enter}S{Enter}";
        const RigRun run = run_rig("print", dir.path(), keys);
        expect_bytes(read_file(dir.file(file)), before);
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        const Screen* shown = run.find(std::string(name) + " is one of the program's own files");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(24, 1, 80), pad(" The disk file " + std::string(name) + kStopped, 80));
        EXPECT_TRUE(run.last().contains("Choose a letter:"));
    }
}

}  // namespace
}  // namespace velmora::test
