// The main menu's own functions through the rig: printer strings, return to the add/modify
// program, stop, the data path line and unknown letters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/options/options.h"
#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// Plays key scripts into the print program and checks what it leaves behind: exit status, stderr,
// recorded screens, and files in a scratch directory. Each test first prepares the directory,
// since the options file, data files and program file found there decide what the program does,
// then calls run_rig and examines the result. Scripts that end with S at the menu stop the program
// with status 0. Tests that rely on file permissions skip themselves for root.
void write_options_with_strings(const std::string& dir, const std::string& s1, const std::string& s2 = "",
                                const std::string& s3 = "", int port = 1) {
    write_options(dir, [&](OptionSettings& s) {
        s.printer_strings = {s1, s2, s3};
        s.opt_80orW = port;
    });
}

TEST(PrintStrings, SendsValuesSeparatedByCommasSlashesAndBlanks) {
    ScratchDir dir;
    write_options_with_strings(dir.path(), "27, 15/ 18", "27 15,12");
    const RigRun run = run_rig("print", dir.path(), "{Enter}P{Enter}1{Enter}2{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    // String 1 gives 27, 15 and 18, which are 1b 0f 12. In string 2 the piece "27 15" is refused,
    // but the 12 after the comma is still sent as 0c.
    expect_bytes(read_file(dir.file("LPT1.PRN")), std::string("\x1b\x0f\x12") + "\x0c");
    const Screen* shown = run.find("Invalid value: ");
    ASSERT_NE(shown, nullptr);
    // A blank after a separator is skipped, but a blank between two numbers does not separate
    // them, so "27 15" is one bad value.
    EXPECT_TRUE(shown->contains("Invalid value: 27 15"));
    EXPECT_EQ(shown->text(5, 1, 15), " Sent: 27 15,12");
    EXPECT_EQ(shown->text(6, 1, 20), "Invalid value: 27 15");
    EXPECT_NE(run.find(" Sent: 27, 15/ 18"), nullptr);
}

TEST(PrintStrings, ScreenTextsStandAtTheirPlaces) {
    ScratchDir dir;
    write_options_with_strings(dir.path(), "");
    const RigRun run = run_rig("print", dir.path(), "{Enter}P{Enter}");
    // The script runs out while the program waits for a string number, which the rig reports as
    // status 3.
    EXPECT_EQ(run.status, 3);
    const std::string line1 = " This routine will send to the printer the codes which are contained";
    const std::string line2 = " in the 3 strings from the options section.  (Push Enter to exit)";
    // The compared width is one column more than the text, so the blank after it is checked too.
    EXPECT_EQ(run.last().text(1, 1, static_cast<int>(line1.size()) + 1), line1 + " ");
    EXPECT_EQ(run.last().text(2, 1, static_cast<int>(line2.size()) + 1), line2 + " ");
    EXPECT_EQ(run.last().text(4, 1, 30), " Send string number (1, 2, 3) ");
}

TEST(PrintStrings, BlankStringSendsNothingAndSecondPortIsUsed) {
    ScratchDir dir;
    write_options_with_strings(dir.path(), "", "7", "", 2);
    // The 9 is no string's number and must lead back to the menu, because the S right after it has
    // to stop the program.
    const RigRun run = run_rig("print", dir.path(), "{Enter}P{Enter}1{Enter}2{Enter}9{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_FALSE(exists(dir.file("LPT1.PRN")));
    expect_bytes(read_file(dir.file("LPT2.PRN")), "\x07");
}

TEST(ReturnToAddModify, StartsVelmoraExeWhenItIsThere) {
    ScratchDir dir;
    write_default_options(dir.path());
    // The file's presence is what counts: two bytes are enough, and the lower-case name is found.
    write_file(dir.file("velmora.exe"), "MZ");
    const RigRun run = run_rig("print", dir.path(), "{Enter}R{Enter}");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.stderr_text.find("started VELMORA.EXE"), std::string::npos);
    EXPECT_EQ(run.last().text(24, 33, 15), "Loading VELMORA");
}

TEST(ReturnToAddModify, AsksForTheDiskOnceThenEnds) {
    ScratchDir dir;
    write_default_options(dir.path());
    // The last Enter answers the disk prompt. The program file is still missing, so the run ends
    // there with status 0.
    const RigRun run = run_rig("print", dir.path(), "{Enter}R{Enter}{Enter}");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text.find("started"), std::string::npos);
    const Screen* prompt = run.find("Insert VELMORA program disk and push enter ");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(25, 30, 43), "Insert VELMORA program disk and push enter ");
    EXPECT_TRUE(run.last().contains("Can not find VELMORA.EXE "));
}

TEST(MainMenu, LowerCaseLettersWorkAndUnknownLettersBeep) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("print", dir.path(), "{Enter}x{Enter}{Enter}s{Enter}");
    EXPECT_EQ(run.status, 0);
    // The two beeps fit the two refused answers, x and the empty one.
    EXPECT_EQ(run.last().beeps, 2);
    EXPECT_EQ(run.last().text(24, 30, 14), "end of program");
}

TEST(MainMenu, DataPathIsShownAndUsed) {
    ScratchDir dir;
    write_default_options(dir.path(), "B:");
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    const Screen* path_line = run.find("path=B:");
    ASSERT_NE(path_line, nullptr);
    EXPECT_EQ(path_line->text(24, 2, 7), "path=B:");
    EXPECT_TRUE(exists(dir.file("FAMLFILE.DT4")));  // B: without a mapping is the current directory
}

TEST(MainMenu, DamagedOptionsFileIsReplacedAfterTheDialogue) {
    // One byte too short and one too long: the 1122-byte size has to match exactly.
    for (std::size_t size : {1121u, 1123u}) {
        ScratchDir dir;
        write_file(dir.file("FOPTIONS.DT4"), std::string(size, ' '));
        const RigRun run = run_rig("print", dir.path(), "{Enter}C:\\VEL\\{Enter}S{Enter}");
        EXPECT_EQ(run.status, 0) << size;
        const std::string bytes = read_file(dir.file("FOPTIONS.DT4"));
        // This must be an ASSERT, because substr throws when the string is shorter than the start
        // position 792.
        ASSERT_EQ(bytes.size(), 1122u) << size;
        // "PathF=" and the path take 13 bytes, 51 blanks fill the line to 64, and CR LF makes 66.
        EXPECT_EQ(bytes.substr(792, 66), "PathF=C:\\VEL\\" + std::string(35 + 16, ' ') + "\r\n");
    }
}

TEST(MainMenu, MonochromeFirstStartWritesMonochromeColours) {
    ScratchDir dir;
    const RigRun run = run_rig("print", dir.path(), "{Enter}{Enter}S{Enter}", {"--mono"});
    EXPECT_EQ(run.status, 0);
    const std::string bytes = read_file(dir.file("FOPTIONS.DT4"));
    // The directory starts without an options file, so these three 11-byte lines come from the
    // defaults the program wrote.
    EXPECT_EQ(bytes.substr(0, 33), "FormF=  7\r\nFormB=  0\r\nDataF= 15\r\n");
}

TEST(MainMenu, OptionsFileThatCannotBeWrittenEndsWithAMessage) {
    // The mode 0555 set below would not stop root, so the write would succeed and no message would
    // appear.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only directories";
    ScratchDir dir;
    ::chmod(dir.path().c_str(), 0555);
    const RigRun run = run_rig("print", dir.path(), "{Enter}{Enter}");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.last().contains("Can not write the options file"));
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

TEST(MainMenu, AlphaIndexLargerThanAnyRecordNumberIsRefusedWithAMessage) {
    ScratchDir dir;
    write_default_options(dir.path());
    // 32768 * 10 makes an index of 327680 bytes.
    write_file(dir.file("ALPHFILE.DT4"), std::string(32768 * 10, 'A'));
    const RigRun run = run_rig("print", dir.path(), "{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0);
    // Only a screen on which the program waits counts, since a warning drawn over at once could
    // not be read.
    bool waited_on_warning = false;
    for (const Screen& s : run.screens)
        waited_on_warning |= s.reason == "wait" && s.contains("search by name is not available");
    EXPECT_TRUE(waited_on_warning);
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

TEST(MainMenu, UnreadableOptionsFileIsKeptAndReported) {
    // Mode 0 does not keep root from reading, so the refusal could not be tested.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ScratchDir dir;
    write_default_options(dir.path(), "KEEP\\");
    ::chmod(dir.file("FOPTIONS.DT4").c_str(), 0);
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    ::chmod(dir.file("FOPTIONS.DT4").c_str(), 0644);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.last().contains("Can not read the options file FOPTIONS.DT4"));
    // The old path must still be there: unlike a file of the wrong size, an unreadable one is not
    // replaced by defaults.
    EXPECT_EQ(read_file(dir.file("FOPTIONS.DT4")).substr(792, 11), "PathF=KEEP\\");
}

}  // namespace
}  // namespace velmora::test
