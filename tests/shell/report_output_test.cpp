// Output routing through a group-sheet run: line ends, code sets, the paper pause, appending
// to disk files, included text files and disk files that cannot be created.
#include <gtest/gtest.h>

#include "tests/group_sheets/sheet_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// Runs the print program on small made-up families and compares what reaches the disk file, the
// printer file and the recorded screens with exact expected text. Each test fills its own scratch
// directory with an options file and a family, and only then calls run_rig, because the program
// works on the files it finds there. The keys come from sheet_keys, except in the last test, which
// spells out its script to type a file name of its own. The exit status is asserted first, so a
// run that went wrong shows its stderr text instead of a confusing difference in bytes.
const std::string kBlankDate(15, ' ');

// One unmarried person, printed because sheets without a spouse are asked for.
void write_lone_person(const ScratchDir& dir) {
    FamilyBuilder f;
    // The first person added gets number 1, the "#    1" of the expected headings. No birth is
    // given, so the Born line ends in kBlankDate.
    f.person({.name = "Lone Person"});
    f.write(dir.path());
}
// Nine commas make ten fields, and only the sixth holds an answer. A comma more or less before the
// Y would move it to another field.
const char* const kWithUnmarried = ",,,,,Y,,,,";

TEST(ReportOutput, LinesEndAsTheCrLfOptionSays) {
    const struct {
        int cr_lf;
        // Value 7 lies outside 0 to 3 and gives the same line end as 0.
        std::string eol;
    } cases[] = {{0, "\r\n"}, {1, "\n\r"}, {2, "\r"}, {3, "\n"}, {7, "\r\n"}};
    for (const auto& c : cases) {
        // A new directory for each case: a disk report is appended to an existing file, so a
        // shared one would still hold the previous case's report.
        ScratchDir dir;
        write_options(dir.path(), [&](OptionSettings& s) { s.CR_LF = c.cr_lf; });
        write_lone_person(dir);
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', kWithUnmarried, "1{Enter}{Enter}"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        const std::string& e = c.eol;
        // The chosen line end is used throughout, also for the empty line and after the form feed.
        // With CR_LF 2 the heading is followed by "\r\r" and the report closes with "\f\r".
        expect_bytes(disk_file(dir), "............. Family group sheet .............     12-21-1988" + e + e +
                                      "         Lone Person  #    1" + e + "    Born: " + kBlankDate + e + "\f" + e)
            << "CR&LF " << c.cr_lf;
    }
}

TEST(ReportOutput, CodeSetIsSentWholeOnlyWhenItsFirstValueIsSet) {
    const struct {
        std::array<int, 7> reg;
        // The length 7 is needed because the literal holds zero bytes; without it the string would
        // stop after "\x1bP".
        std::string sent;
    } cases[] = {
        {{27, 80, 0, 0, 0, 0, 0}, std::string("\x1bP\0\0\0\0\0", 7)},
        {{0, 80, 1, 2, 3, 4, 5}, ""},
        {{1, 2, 3, 4, 5, 6, 7}, "\x01\x02\x03\x04\x05\x06\x07"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_options(dir.path(), [&](OptionSettings& s) { s.Reg = c.reg; });
        write_lone_person(dir);
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'A', kWithUnmarried, "1{Enter}{Enter}"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        // The codes come before the heading. Unlike the 'B' reports, this one has bold codes
        // around the name and no line end after the form feed.
        expect_bytes(disk_file(dir), c.sent + crlf("............. Family group sheet .............     12-21-1988") +
                                      crlf() + crlf("         " + kBoldOn + "Lone Person" + kBoldOff + "  #    1") +
                                      crlf("    Born: " + kBlankDate) + "\f");
    }
}

TEST(ReportOutput, PrinterPagesPauseForPaperWhenAsked) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.Pause = 1; });
    write_lone_person(dir);
    // The family's page end waits for the next sheet of paper (the second Enter).
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'P', kWithUnmarried, "1{Enter}{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* pause = run.find("Insert next page and push Enter ");
    ASSERT_NE(pause, nullptr);
    // The reason "key" shows that the program stopped for a key here and did not just show the
    // text for a time.
    EXPECT_EQ(pause->reason, "key");
    EXPECT_EQ(pause->text(23, 40, 32), "Insert next page and push Enter ");
    EXPECT_EQ(printer_file(dir).back(), '\f');
}

TEST(ReportOutput, DiskReportIsAppendedToAnExistingFile) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_lone_person(dir);
    // The file must be there before the run, under the name the program gives the report by
    // default for the run's date.
    write_file(dir.file("21DEC88.TXT"), "EARLIER REPORT\r\n");
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', kWithUnmarried, "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The old text stays first and nothing is put between it and the heading, which starts on a
    // new line only because the old text ends in CR LF.
    expect_bytes(disk_file(dir), "EARLIER REPORT\r\n" + crlf("............. Family group sheet .............     12-21-1988") +
                                  crlf() + crlf("         Lone Person  #    1") + crlf("    Born: " + kBlankDate) + "\f" +
                                  crlf());
}

TEST(ReportOutput, IncludedFileLongerThanAPageContinuesAfterOneEmptyLine) {
    ScratchDir dir;
    write_default_options(dir.path());
    std::string text;
    // 120 lines are enough for two page ends inside the file: 52 lines on the first page, 55 on
    // the second and 13 on the third.
    for (int n = 1; n <= 120; ++n) text += "Line " + std::to_string(n) + "\r\n";
    write_file(dir.file("LONG.TXT"), text);
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    // The leading $$ makes this line stand for the contents of the named file; the next message is
    // plain text.
    f.message(john, "$$LONG.TXT");
    f.message(john, "After the file");
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'P', kWithUnmarried, "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string out = printer_file(dir);
    // Four lines come before the file on a 56-line page: the 53rd line of the file starts
    // the next page, after the heading and one empty line. Its own count is lost with the
    // page end, so 55 more fit on the second page.
    const std::string continued = "\f" + crlf("(Family of John Smith - Continued)") + crlf();
    // Each search joins the last line of one page, the page end and the first line of the next, so
    // a break one line early or late is not found.
    EXPECT_NE(out.find(crlf("Line 52") + continued + crlf("Line 53")), std::string::npos);
    EXPECT_NE(out.find(crlf("Line 107") + continued + crlf("Line 108")), std::string::npos);
    // The third page has room left after its 13 lines, so the message follows at once. It is
    // padded to 78 characters, while lines of the file are printed as they are.
    EXPECT_NE(out.find(crlf("Line 120") + crlf(pad("After the file", 78))), std::string::npos);
}

TEST(ReportOutput, MissingIncludedFileIsReportedAndTheNextLinePrinted) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    f.message(john, "$$MISSING.TXT");
    f.message(john, "After the file");
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', kWithUnmarried, "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The screen must have been recorded as a timed wait as well as hold the text; a search by
    // text alone would not prove that the message stayed up.
    const Screen* error =
        find_screen(run, [](const Screen& sc) { return sc.reason == "wait" && shows(sc, "Error trying to open textfile called: MISSING.TXT"); });
    ASSERT_NE(error, nullptr);
    EXPECT_GE(error->beeps, 1);
    // The $$ line leaves no trace in the report, not even an empty line: the next message comes
    // straight after the Born line.
    expect_bytes(disk_file(dir), crlf("............. Family group sheet .............     12-21-1988") + crlf() +
                                  crlf("         John Smith  #    1") + crlf("    Born: " + kBlankDate) +
                                  crlf(pad("After the file", 78)) + "\f" + crlf());
}

TEST(ReportOutput, DiskFileThatCannotBeCreatedGivesAMessageAndTheMenu) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_lone_person(dir);
    // The name typed over the default goes into a directory that does not exist.
    const RigRun run = run_rig("print", dir.path(), "{Enter}{F9}{F9}{F9}G{Enter}NODIR/X.TXT{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* message = run.find("can not open NODIR/X.TXT: No such file or directory");
    ASSERT_NE(message, nullptr);
    // The S after the file name was taken by the menu and ended the program, so the failed file
    // did not end the run itself.
    EXPECT_EQ(run.last().text(24, 30, 14), "end of program");
    EXPECT_FALSE(exists(dir.file("NODIR")));
}

}  // namespace
}  // namespace velmora::test
