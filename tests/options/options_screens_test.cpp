// The two options screens through the rig: layout, Tab and Shift-Tab navigation, range
// rules, the printer test's bytes, and the options file written on F1 of screen 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/options/options.h"
#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"
#include "tests/utilities/utilities_fixtures.h"

namespace velmora::test {
namespace {

const std::string kOpen = "{Enter}O{Enter}";  // start the utilities and choose the options

// Runs the utilities in dir with the opening keys put in front, so keys starts at screen 1's
// waiting field. Scripts that stop on a waiting screen give status 3 in these tests; those that
// leave with S{Enter} give 0.
RigRun run_screens(const std::string& dir, const std::string& keys) { return run_rig("utilities", dir, kOpen + keys); }

TEST(OptionsScreens, ScreenOneShowsLabelsValuesAndColourTable) {
    ScratchDir dir;
    write_default_options(dir.path());
    const std::string attrs = dir.file("attrs.txt");
    const RigRun run = run_rig("utilities", dir.path(), kOpen, {"--attrs", attrs});
    EXPECT_EQ(run.status, 3);
    const Screen& s = run.last();
    EXPECT_EQ(s.text(1, 1, 38), "                   Options - Screen 1 ");
    EXPECT_EQ(s.text(3, 1, 37), "Form Color . . . . . . . . . . .   3 ");
    EXPECT_EQ(s.text(5, 1, 37), "Background Color . . . . . . . .   1 ");
    EXPECT_EQ(s.text(7, 1, 44), "Name for date below Born . . . .   Baptized:");
    EXPECT_EQ(s.text(11, 1, 44), "Name for bottom line in center . Occupation:");
    EXPECT_EQ(s.text(13, 1, 37), "Use √ field? (0=No 1=Yes)  . . .   1 ");
    EXPECT_EQ(s.text(16, 1, 35), "Path for .DT4 data files . . . .   ");
    EXPECT_EQ(s.text(3, 48, 16), "0=████    8=████");
    EXPECT_EQ(s.text(10, 48, 16), "7=████   15=████");
    EXPECT_EQ(s.text(24, 2, 69), "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change   ");
    EXPECT_EQ(s.row, 24);
    EXPECT_EQ(s.col, 78);
    const AttrScreen a = read_attr_screens(attrs).back();
    // Rows 3 to 10 hold the colour table. Columns 50 and 53 are the first and last block of a dark
    // colour, column 60 the first block of its bright partner: in row 10, where i is 7, they are 7
    // and 15.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.attr(3 + i, 50), i) << i;
        EXPECT_EQ(a.attr(3 + i, 53), i) << i;
        EXPECT_EQ(a.attr(3 + i, 60), i + 8) << i;
    }
    EXPECT_EQ(a.attr(3, 1), 0x07) << "screen text is white on black while the screens are shown";
}

TEST(OptionsScreens, ScreenTwoShowsCodesInParenthesesAndPortZeroAsOne) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.opt_80orW = 0; });
    const std::string attrs = dir.file("attrs.txt");
    const RigRun run = run_rig("utilities", dir.path(), kOpen + "{F1}", {"--attrs", attrs});
    const Screen& scr = run.last();
    EXPECT_EQ(scr.text(1, 1, 37), "           Printer Options - Screen 2");
    EXPECT_EQ(scr.text(3, 1, 43), "ASCII code for vertical  (IBM=179) 179    │");
    EXPECT_EQ(scr.text(7, 1, 43), "ASCII code for horz/down (IBM=194) 194    ┬");
    EXPECT_EQ(scr.text(9, 1, 37), "Printer is LPT1 or LPT2   (1 or 2) 1 ");
    EXPECT_EQ(scr.text(12, 1, 76), "Compress print . . . . . . . CHR$ (15 ) (0  ) (0  ) (0  ) (0  ) (0  ) (0  ) ");
    EXPECT_EQ(scr.text(14, 35, 12), "(27 ) (69 ) ");
    EXPECT_EQ(scr.text(19, 1, 38), "Graphics spacing - sideways (18)   18 ");
    EXPECT_EQ(scr.text(20, 1, 71), "CR and LF for end of line (0-3)    0    <--- 0=CRLF  1=LFCR  2=CR  3=LF");
    EXPECT_EQ(scr.text(21, 1, 36), "Printer codes - string 1  . . . .   ");
    EXPECT_EQ(scr.text(24, 61, 17), "T to test printer");
    EXPECT_EQ(scr.text(25, 2, 69), "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change   ");
    EXPECT_EQ(scr.row, 25);
    EXPECT_EQ(scr.col, 78);
    const AttrScreen a = read_attr_screens(attrs).back();
    // Each code takes six columns from column 35: a parenthesis, three digits, a parenthesis and a
    // blank. The seventh thus starts at 35 + 6 * 6 = 71 and closes at 75. Parentheses have the
    // form colour 3 and the digits, from column 36, the data colour 7.
    EXPECT_EQ(a.attr(12, 35), 3);
    EXPECT_EQ(a.attr(13, 39), 3);
    EXPECT_EQ(a.attr(15, 75), 3);
    EXPECT_EQ(a.attr(12, 36), 7);
}

TEST(OptionsScreens, OutOfRangeBeepsAndValidNumberIsShownAgainFromColumn35) {
    ScratchDir dir;
    write_default_options(dir.path());
    // Tab goes from the waiting field to field 1. 16 lies just above the range, so it beeps and
    // the cursor stays; 15 is then typed over it and accepted.
    const RigRun run = run_screens(dir.path(), "{Tab}16{Enter}15{Enter}");
    const Screen& s = run.last();
    EXPECT_EQ(s.beeps, 1);
    // The accepted number is printed with a blank on each side, starting one column before the
    // field, so its digits land at column 36 where they were typed.
    EXPECT_EQ(s.text(3, 35, 4), " 15 ");
    EXPECT_EQ(s.row, 4) << "Enter in a field goes to the next field";
    EXPECT_EQ(s.col, 36);
    // The rejected entry kept the user in the same field, whatever key ended it.
    const RigRun tab = run_screens(dir.path(), "{Tab}{Tab}{Tab}{Tab}9{Tab}");
    // Four Tabs reach field 4 in row 6. There 9 is out of range, and the Tab that ends it does not
    // move on.
    EXPECT_EQ(tab.last().beeps, 1);
    EXPECT_EQ(tab.last().row, 6);
    // Text that is no number reads as 0, which the colour field accepts.
    const RigRun text = run_screens(dir.path(), "{Tab}ab{Enter}");
    EXPECT_EQ(text.last().beeps, 0);
    EXPECT_EQ(text.last().text(3, 35, 4), " 0  ");
    // Reading stops at the first character that is not a digit or a blank.
    const RigRun point = run_screens(dir.path(), "{F1}{Tab}1.7{Enter}{Tab}1 5{Enter}");
    EXPECT_EQ(point.last().beeps, 0);
    // The number read is 1, printed as " 1 " over columns 35 to 37. That wipes the point in column
    // 37, while the 7 in column 38 stays from the typing.
    EXPECT_EQ(point.last().text(3, 35, 5), " 1 7 ") << "the number is shown again over the field";
    // A blank between digits is skipped, so "1 5" is 15; printed as " 15 " it reaches column 38
    // and covers the typed 5.
    EXPECT_EQ(point.last().text(5, 35, 5), " 15  ");
}

TEST(OptionsScreens, TabAndShiftTabWrapAroundScreenOne) {
    ScratchDir dir;
    write_default_options(dir.path());
    struct Case {
        const char* keys;
        int row, col;
    };
    // Tab and Shift-Tab go round the 14 fields and leave out the waiting field, where each script
    // starts: back from field 1 is the path field in row 16, and on from there is field 1 again.
    // The field in row 11 holds 11 characters and starts at column 34, not 36.
    const Case cases[] = {
        {"{Tab}{S-Tab}", 16, 36},        // from field 1 back to the path field
        {"{S-Tab}", 16, 36},             // from the waiting field to the path field
        {"{S-Tab}{Tab}", 3, 36},         // from the path field on to field 1
        {"{Down}{Down}{Up}", 3, 36},
        {"{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}", 11, 34},  // the centre label's field
        {"{Enter}{F5}{F9}x{Enter}", 24, 78},                       // the waiting field stays
    };
    for (const Case& c : cases) {
        const RigRun run = run_screens(dir.path(), c.keys);
        EXPECT_EQ(run.status, 3) << c.keys;
        EXPECT_EQ(run.last().row, c.row) << c.keys;
        EXPECT_EQ(run.last().col, c.col) << c.keys;
        EXPECT_TRUE(run.last().contains("Options - Screen 1")) << c.keys;
    }
}

TEST(OptionsScreens, ScreenTwoRangesAndNavigation) {
    ScratchDir dir;
    write_default_options(dir.path());
    // F1 leaves screen 1, the first Tab enters field 1 in row 3 and six more reach the port field
    // in row 9.
    const std::string to_port = "{F1}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}";
    // 0 and 3 are each refused in place, so the next number lands in the same field. The first 2
    // is the port; its Enter moves on to EXTRA in row 10, which gets the second. F1 saves and S
    // leaves the menu.
    const RigRun run = run_screens(dir.path(), to_port + "0{Enter}3{Enter}2{Enter}2{Enter}{F1}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const Screen* edited = run.find("Printer Options - Screen 2");
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->beeps, 2) << "port 0 and 3 are out of range; EXTRA takes 2";
    EXPECT_EQ(edited->text(9, 35, 3), " 2 ");
    EXPECT_EQ(edited->text(10, 35, 3), " 2 ");
    const std::string bytes = read_file(dir.file("FOPTIONS.DT4"));
    EXPECT_EQ(short_record(bytes, 47), "80orW=  2\r\n");
    EXPECT_EQ(short_record(bytes, 48), "EXTRA=  2\r\n");

    struct Case {
        const char* keys;
        int row, col;
    };
    const Case cases[] = {
        {"{F1}{S-Tab}", 23, 36},       // waiting field to field 45
        {"{F1}{S-Tab}{Tab}", 3, 36},   // field 45 on to field 1
        {"{F1}{Tab}{S-Tab}", 23, 36},  // field 1 back to field 45
        {"{F1}x{Enter}", 25, 78},      // anything but T shows the prompt again
    };
    for (const Case& c : cases) {
        const RigRun r = run_screens(dir.path(), c.keys);
        EXPECT_EQ(r.last().row, c.row) << c.keys;
        EXPECT_EQ(r.last().col, c.col) << c.keys;
    }
    EXPECT_FALSE(exists(dir.file("LPT1.PRN")));
}

TEST(OptionsScreens, CodeFieldsAreNotShownAgainFromColumn35) {
    ScratchDir dir;
    write_default_options(dir.path());
    // Field 10 is the first compress code, nine fields after field 1.
    const RigRun run = run_screens(dir.path(), "{F1}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}99{Enter}");
    EXPECT_EQ(run.last().row, 12);
    EXPECT_EQ(run.last().col, 42);
    // Printed from column 35, " 99 " would overwrite the opening parenthesis; the code is left as
    // typed instead, followed by the blank of its third place.
    EXPECT_EQ(run.last().text(12, 35, 5), "(99 )");
}

// Builds a byte string from code numbers. push_back keeps a code of 0 as a byte, where a string
// made from a plain literal would end.
std::string chars(std::initializer_list<int> codes) {
    std::string out;
    for (int c : codes) out.push_back(static_cast<char>(c));
    return out;
}

TEST(OptionsScreens, PrinterTestSendsItsLinesToThePortOfTheOptions) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) {
        // Three codes of each kind are expected at the printer; the 9s behind them would show up
        // in the output if more of the seven were sent.
        s.Reg = {18, 1, 2, 9, 9, 9, 9};
        s.Bold = {27, 69, 3, 9, 9, 9, 9};
        s.Boff = {27, 70, 4, 9, 9, 9, 9};
        s.Comp = {15, 5, 6, 9, 9, 9, 9};
        s.opt_80orW = 2;
    });
    const RigRun run = run_screens(dir.path(), "{F1}t{Enter}x{Enter}");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.last().row, 25);
    EXPECT_EQ(run.last().col, 78);
    EXPECT_TRUE(run.last().contains("T to test printer"));

    const std::string block_end = "\r\n\r\n\r\n\r\n\r\n";
    const std::string backspace_text = "If this prints in 2 different places, your printer can NOT backspace.";
    const std::string return_text = " If this line prints as 2 lines, your printer can NOT CR without LF.";
    const std::string bold = " The word " + chars({27, 69, 3}) + "bold" + chars({27, 70, 4});
    // The 69 backspaces equal the length of the text, so it is printed again exactly over itself
    // and not over the leading blank. The lone CR does the same for the second block. The regular
    // codes come first and again before the form feed, so compressed print ends there.
    const std::string expected = chars({18, 1, 2}) + "\r\n" +
                                 " " + backspace_text + std::string(69, '\b') + backspace_text + block_end +
                                 return_text + "\r" + return_text + block_end +
                                 bold + " should print bold." + block_end +
                                 chars({15, 5, 6}) + " This line should be compressed." + block_end +
                                 bold + " will print bold if possible while compressed." + block_end +
                                 chars({18, 1, 2}) + "\f\r\n";
    expect_bytes(read_file(dir.file("LPT2.PRN")), expected);
    EXPECT_FALSE(exists(dir.file("LPT1.PRN")));
}

TEST(OptionsScreens, PrinterTestSendsZeroCodesAndUsesLpt1ForAStoredZeroPort) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.opt_80orW = 0; });
    run_screens(dir.path(), "{F1}T{Enter}{F1}S{Enter}");
    const std::string printed = read_file(dir.file("LPT1.PRN"));
    // The length 5 is needed because a string built from the literal alone would end at its first
    // zero byte. Byte \x12 is 18, the first regular code, followed by two zero codes.
    EXPECT_EQ(printed.substr(0, 5), std::string("\x12\0\0\r\n", 5));
    EXPECT_EQ(printed.substr(printed.size() - 6), std::string("\x12\0\0\f\r\n", 6));
    // Saving turns the stored 0 into the 1 that was used for printing.
    EXPECT_EQ(short_record(read_file(dir.file("FOPTIONS.DT4")), 47), "80orW=  1\r\n");
}

// A printer that fails: the error has row 24 to itself while it is shown, then the row is
// the hint again, with nothing of the error left.
TEST(OptionsScreens, PrinterErrorTakesRow24AndLeavesNoRemnant) {
    ScratchDir dir;
    write_default_options(dir.path());
    std::filesystem::create_directory(dir.file("LPT1.PRN"));  // cannot be opened for writing
    const RigRun run = run_screens(dir.path(), "{F1}T{Enter}");
    const Screen* shown = run.find(" Printer error: ");
    ASSERT_NE(shown, nullptr);
    const std::string error = shown->text(24, 1, 80);
    EXPECT_EQ(error.substr(0, 28), " Printer error: can not open") << error;
    EXPECT_EQ(error.find("T to test printer"), std::string::npos) << error;
    // 60 blanks, 17 characters and 3 blanks make the whole row of 80, so a single leftover
    // character of the error fails the comparison.
    EXPECT_EQ(run.last().text(24, 1, 80), std::string(60, ' ') + "T to test printer" + std::string(3, ' '));
    EXPECT_EQ(run.last().text(25, 2, 69), "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change   ");
}

TEST(OptionsScreens, F1OnScreenTwoWritesTheEditedSettingsAndKeepsTheRest) {
    ScratchDir dir;
    const std::string before = options_file_bytes(distinctive_settings(), "C:\\OLD\\");
    write_file(dir.file("FOPTIONS.DT4"), before);
    // Label 1 becomes "Baptism", the path "C:\NEW\"; Esc clears a field before typing.
    const RigRun run = run_screens(dir.path(), "{Tab}{Tab}{Tab}{Tab}{Tab}{Esc}Baptism{S-Tab}{S-Tab}{S-Tab}{S-Tab}{S-Tab}"
                                               "{Esc}C:\\NEW\\{F1}{F1}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    std::string expected = before;
    // 594 is 54 * 11, the end of the 11-byte records. A label record is 6 + 7 + 7 + 2 = 22 bytes
    // here, so the replacement keeps the file's length and the later offsets stay right.
    expected.replace(594, 22, "Othr1=Baptism" + std::string(7, ' ') + "\r\n");
    // The path record starts at 792, nine steps of 22 after 594. Its 7 characters and 35 blanks
    // fill the 42 of the field; 16 more blanks and the line end make 6 + 42 + 16 + 2 = 66.
    expected.replace(792, 66, "PathF=C:\\NEW\\" + std::string(35 + 16, ' ') + "\r\n");
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), expected);
}

// Labels stored with 10 or 11 characters go back as stored when their 9 characters are not
// changed; an edited one is its 9 characters and two blanks.
TEST(OptionsScreens, LongStoredLabelsSurviveUnlessEdited) {
    ScratchDir dir;
    const std::string before = options_with_long_labels();
    write_file(dir.file("FOPTIONS.DT4"), before);
    // Both screens are passed without an edit, so the saved file has to equal the old one byte for
    // byte; the second run can therefore start from the same bytes.
    RigRun run = run_screens(dir.path(), "{F1}{F1}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), before);

    run = run_screens(dir.path(), "{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Esc}Buried at{F1}{F1}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    std::string expected = before;
    expected.replace(594 + 22, 22, "Othr2=Buried at     \r\n");
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), expected);
}

// Every field of both screens in Tab order, each given a value unlike its default: the keys
// clear the field, type the value and go on with Tab.
std::string edit_every_field(const std::vector<std::string>& values) {
    std::string keys = "{Tab}";
    for (const std::string& v : values) keys += "{Esc}" + v + "{Tab}";
    return keys;
}
// In screen order, which is not the file's: the data colour 13 comes second here and is record 3.
// "L5abcdefgh" has 10 characters and fits because that label's field takes 11.
const std::vector<std::string> kScreen1Values = {"12", "13", "2", "6", "L1", "L2", "L3", "L4", "L5abcdefgh", "LM",
                                                 "0",  "1",  "1", "A:\\"};
// 45 values for 45 fields: 9 single ones, four rows of seven codes and 8 more. The codes differ
// from row to row and within a row, so a code stored in another's place changes the file.
const std::vector<std::string> kScreen2Values = {
    "1",   "2",   "3",   "4",   "5",   "0",   "2",   "1",   "1",                  // rows 3-11
    "101", "102", "103", "104", "105", "106", "107",                             // compress
    "11",  "12",  "13",  "14",  "15",  "16",  "17",                              // regular
    "1",   "2",   "3",   "4",   "5",   "6",   "7",                               // bold on
    "131", "132", "133", "134", "135", "136", "137",                             // bold off
    "1",   "1",   "0",   "42",  "3",   "1,2", "3/4", "5 6"};                     // rows 16-23

TEST(OptionsScreens, EveryFieldOfBothScreensLandsInItsOwnRecord) {
    ScratchDir dir;
    write_default_options(dir.path());
    const std::string before = read_file(dir.file("FOPTIONS.DT4"));
    const std::string keys = edit_every_field(kScreen1Values) + "{F1}" + edit_every_field(kScreen2Values) + "{F1}";
    const RigRun run = run_screens(dir.path(), keys + "S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    // A refused value would beep and hold the cursor, so the values after it would be typed into
    // the wrong fields.
    EXPECT_EQ(run.last().beeps, 0);

    std::string expected = before;
    // Overwrites short record n, counted from 1, at byte (n - 1) * 11; record 47 starts at 506.
    // The line has to be 9 characters, since a longer one would move everything behind it.
    auto set_short = [&](int n, const std::string& line) {
        expected.replace(static_cast<std::size_t>((n - 1) * 11), 11, line + "\r\n");
    };
    set_short(1, "FormF= 12");
    set_short(2, "FormB=  2");
    set_short(3, "DataF= 13");
    set_short(4, "Date =  6");
    set_short(5, "Clock=  1");
    const char* const comp[] = {"Comp1=101", "Comp2=102", "Comp3=103", "Comp4=104", "Comp5=105", "Comp6=106", "Comp7=107"};
    const char* const reg[] = {"Reg1 =11 ", "Reg2 =12 ", "Reg3 =13 ", "Reg4 =14 ", "Reg5 =15 ", "Reg6 =16 ", "Reg7 =17 "};
    // The three bytes after the equals sign are not laid out alike: record 2 has "  2", these bold
    // codes " 1 " and record 41 "2  ". The literals keep each form, as the file is compared byte
    // for byte.
    const char* const bold[] = {"Bold1= 1 ", "Bold2= 2 ", "Bold3= 3 ", "Bold4= 4 ", "Bold5= 5 ", "Bold6= 6 ", "Bold7= 7 "};
    const char* const boff[] = {"Boff1=131", "Boff2=132", "Boff3=133", "Boff4=134", "Boff5=135", "Boff6=136", "Boff7=137"};
    for (int i = 0; i < 7; ++i) {
        set_short(6 + i, comp[i]);
        set_short(13 + i, reg[i]);
        set_short(20 + i, bold[i]);
        set_short(27 + i, boff[i]);
    }
    set_short(34, "Grfsp= 42");
    set_short(35, "Pause=  1");
    set_short(36, "Caplk=  1");
    set_short(37, "Bo/cm=  1");
    set_short(38, "Bcksp=  1");
    set_short(39, "CRw/o=  0");
    set_short(40, "CR&LF=  3");
    // The file has the horizontal code before the vertical one, the screen the other way round, so
    // the typed 1 and 2 change places here.
    set_short(41, "Horz =2  ");
    set_short(42, "Vert =1  ");
    set_short(43, "Cor. =3  ");
    set_short(44, "Right=4  ");
    set_short(45, "Down =5  ");
    set_short(46, "ShoGN=  0");
    set_short(47, "80orW=  2");
    set_short(48, "EXTRA=  1");
    set_short(49, "CHECK=  0");
    const char* const labels[] = {"Othr1=L1         ", "Othr2=L2         ", "Othr3=L3         ",
                                  "Othr4=L4         ", "Othr5=L5abcdefgh ", "OthrM=LM         "};
    // Each literal is 17 characters, 6 of name and 11 of label; the suffix adds three blanks and
    // the line end to make 22.
    for (int i = 0; i < 6; ++i)
        expected.replace(static_cast<std::size_t>(594 + 22 * i), 22, labels[i] + std::string("   \r\n"));
    const char* const longs[] = {"PathF=A:\\", "Init1=1,2", "Init2=3/4", "Init3=5 6"};
    for (int i = 0; i < 4; ++i) {
        std::string line = longs[i];
        line.resize(48, ' ');
        expected.replace(static_cast<std::size_t>(792 + 66 * i), 66, line + std::string(16, ' ') + "\r\n");
    }
    expect_bytes(read_file(dir.file("FOPTIONS.DT4")), expected);

    // The same edits without F1: back in field 1, the screen shows what was typed.
    const RigRun shown =
        run_screens(dir.path(), edit_every_field(kScreen1Values) + "{F1}" + edit_every_field(kScreen2Values));
    const Screen& s = shown.last();
    EXPECT_EQ(s.row, 3);
    EXPECT_EQ(s.col, 36);
    // The line character in column 43 is a fixed sample: it does not follow the field, which now
    // holds 1.
    EXPECT_EQ(s.text(3, 1, 43), "ASCII code for vertical  (IBM=179) 1      │");
    EXPECT_EQ(s.text(9, 1, 37), "Printer is LPT1 or LPT2   (1 or 2) 2 ");
    EXPECT_EQ(s.text(12, 35, 41), "(101) (102) (103) (104) (105) (106) (107)");
    EXPECT_EQ(s.text(13, 35, 41), "(11 ) (12 ) (13 ) (14 ) (15 ) (16 ) (17 )");
    EXPECT_EQ(s.text(14, 35, 41), "(1  ) (2  ) (3  ) (4  ) (5  ) (6  ) (7  )");
    EXPECT_EQ(s.text(18, 1, 37), "Can it CR w/out LF (0=No 1=Yes)    0 ");
    EXPECT_EQ(s.text(19, 1, 38), "Graphics spacing - sideways (18)   42 ");
    EXPECT_EQ(s.text(20, 1, 71), "CR and LF for end of line (0-3)    3    <--- 0=CRLF  1=LFCR  2=CR  3=LF");
    // A text field keeps its blank: "5 6" stays as typed, where a number field would read 56.
    EXPECT_EQ(s.text(23, 1, 39), "Printer codes - string 3  . . . .  5 6 ");
}

TEST(OptionsScreens, UtilitiesMenuComesBackInTheNewColours) {
    ScratchDir dir;
    write_default_options(dir.path());
    const std::string attrs = dir.file("attrs.txt");
    // Form colour 15, data colour 14, background 2.
    const RigRun run = run_rig("utilities", dir.path(), kOpen + "{Tab}15{Tab}14{Tab}2{F1}{F1}", {"--attrs", attrs});
    EXPECT_EQ(run.status, 3);
    const std::string bytes = read_file(dir.file("FOPTIONS.DT4"));
    EXPECT_EQ(short_record(bytes, 1), "FormF= 15\r\n");
    EXPECT_EQ(short_record(bytes, 2), "FormB=  2\r\n");
    EXPECT_EQ(short_record(bytes, 3), "DataF= 14\r\n");
    EXPECT_EQ(run.last().text(6, 35, 13), "  Utilities  ");
    const AttrScreen menu = read_attr_screens(attrs).back();
    EXPECT_EQ(menu.attr(6, 37), 0x2F);
    // Backgrounds are the eight dark colours: 15 shows as 7 and 14 as 6, without blinking.
    EXPECT_EQ(menu.attr(4, 30), 0x72);
    EXPECT_EQ(menu.attr(17, 50), 0x62) << "the menu field being edited: background colour on data colour";
}

TEST(OptionsScreens, PrintProgramReadsTheAlphaIndexAgainAfterwards) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_file(dir.file("FAMLFILE.DT4"), std::string(230, ' '));
    write_file(dir.file("ALPHFILE.DT4"), "SMITHJOHN ");
    const RigRun run = run_rig("print", dir.path(), "{Enter}O{Enter}{F1}{F1}");
    EXPECT_EQ(run.status, 3);
    // The count of screens stands for "not found yet". The loop tests for it, so the first screen
    // 2 is kept and later ones do not replace it.
    std::size_t screen2 = run.screens.size();
    for (std::size_t i = 0; i < run.screens.size(); ++i)
        if (screen2 == run.screens.size() && run.screens[i].contains("Printer Options - Screen 2")) screen2 = i;
    ASSERT_LT(screen2, run.screens.size());
    bool read_again = false;
    // Starts behind screen 2, so a reading of the index before the options were opened does not
    // count.
    for (std::size_t i = screen2 + 1; i < run.screens.size(); ++i)
        if (run.screens[i].text(24, 59, 20) == "Reading alpha index ") read_again = true;
    EXPECT_TRUE(read_again);
    EXPECT_TRUE(run.last().contains("Print routines"));
}

}  // namespace
}  // namespace velmora::test
