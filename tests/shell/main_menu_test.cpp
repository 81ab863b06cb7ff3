// The print program's start-up and main menu, driven through the rig.
#include <gtest/gtest.h>

#include "tests/support/rig.h"

namespace velmora::test {
namespace {

// The scratch directory starts empty, so the first Enter answers the title screen, the second
// accepts the path dialogue with nothing typed, and S with Enter stops the program. Status 0 means
// that the program ended by itself with the whole key script used up.
TEST(MainMenu, FirstStartWithoutOptionsRunsPathDialogueAndWritesDefaults) {
    ScratchDir dir;
    const RigRun run = run_rig("print", dir.path(), "{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const Screen* title = run.find("Push enter to start");
    // find gives a null pointer when no recorded screen holds the text, so this check has to stop
    // the test before title is used.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(24, 1, 57), "If you have only 1 disk drive, insert data disk now, then");
    const Screen* dialogue = run.find("Creating new options file");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->text(23, 30, 9), "Path is: ");
    const std::string bytes = read_file(dir.file("FOPTIONS.DT4"));
    // A complete options file is exactly 1122 bytes long. The menu tests that read at fixed
    // offsets, such as 792, depend on this size.
    ASSERT_EQ(bytes.size(), 1122u);
    EXPECT_EQ(bytes.substr(0, 11), "FormF=  3\r\n");
    EXPECT_EQ(run.last().text(24, 30, 14), "end of program");
}

TEST(MainMenu, ShowsItemsCountsAndOutputBlock) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    // The script ends while the menu waits for a letter, which the rig reports as status 3. The
    // last recorded screen is therefore the menu itself and not the closing message.
    EXPECT_EQ(run.status, 3);
    const Screen& menu = run.last();
    EXPECT_EQ(menu.text(3, 33, 9), " VELMORA ");
    EXPECT_EQ(menu.text(5, 33, 18), "  Print routines  ");
    EXPECT_EQ(menu.text(9, 30, 16), "G - Group sheets");
    EXPECT_EQ(menu.text(17, 30, 8), "S - Stop");
    EXPECT_EQ(menu.text(19, 32, 20), " Choose a letter:   ");
    EXPECT_EQ(menu.text(22, 3, 16), " 0 names in file");
    EXPECT_EQ(menu.text(25, 3, 12), " 0 locations");
    EXPECT_EQ(menu.text(22, 53, 22), "Output will be sent to");
    EXPECT_EQ(menu.text(23, 61, 7), "PRINTER");
    EXPECT_EQ(menu.text(24, 51, 27), "(Press F9 to change output)");
}

TEST(MainMenu, F9CyclesThroughTheFourDevices) {
    ScratchDir dir;
    write_default_options(dir.path());
    struct Case {
        const char* keys;
        int col;
        const char* text;
    };
    // The blanks in the texts are part of the check. SCREEN is one letter shorter than PRINTER, so
    // the blank after it shows that the old R was wiped. The last text covers columns 50 to 79,
    // with PRINTER at 50 + 11 = 61, and so shows that nothing of the wider DISK lines remains.
    const Case cases[] = {
        {"{Enter}{F9}", 61, "SCREEN "},
        {"{Enter}{F9}{F9}", 55, "  DISK with codes"},
        {"{Enter}{F9}{F9}{F9}", 55, "DISK without codes"},
        {"{Enter}{F9}{F9}{F9}{F9}", 50, "           PRINTER            "},
    };
    for (const Case& c : cases) {
        // The runs share one directory, yet each one counts its F9 presses from PRINTER, so a
        // chosen device does not carry over to the next run.
        const RigRun run = run_rig("print", dir.path(), c.keys);
        EXPECT_EQ(run.last().text(23, c.col, static_cast<int>(std::string(c.text).size())), c.text) << c.keys;
    }
}

TEST(MainMenu, FirstRunDialogueTellsWhereTheDataFilesGo) {
    ScratchDir dir;
    // The only Enter answers the title screen, which leaves the dialogue waiting for a path as the
    // last screen.
    const RigRun run = run_rig("print", dir.path(), "{Enter}");
    ASSERT_EQ(run.status, 3);
    const Screen& s = run.last();
    const char* const rows[] = {
        "If you have a SINGLE DRIVE computer, be sure your data disk is in,",
        "then push enter.",
        "",
        "",
        "If you have a 2 DRIVE computer, be sure your data disk is",
        "in the B: drive, then below type  B:  and push enter.",
        "",
        "",
        "If you have a HARD DISK system, and you started this program from within",
        "the subdirectory where you want the data files, just push enter.",
        "If you want the data files in a different subdirectory, type it below.",
        "If you do type in the name of a subdirectory, end it with a \\",
        "For example:       C:\\VELMORA\\  ",
    };
    // 27 blanks and the 26 characters of the heading make the 53 columns read, so the heading
    // starts in column 28.
    EXPECT_EQ(s.text(1, 1, 53), std::string(27, ' ') + "Creating new options file ");
    for (int i = 0; i < 13; ++i) {
        const std::string expected = rows[i];
        // Reading one column more than the text catches leftovers right after it. For an empty row
        // this comes down to one blank in column 1.
        EXPECT_EQ(s.text(3 + i, 1, static_cast<int>(expected.size()) + 1), expected + " ") << 3 + i;
    }
    EXPECT_EQ(s.text(23, 30, 9), "Path is: ");
    EXPECT_EQ(s.row, 23);
    // The prompt starts in column 30 and is 9 characters long, so the cursor stands at 30 + 9 =
    // 39, ready for input.
    EXPECT_EQ(s.col, 39);
}

TEST(MainMenu, BannerIsReversedAndTheRestStaysInFormColourAlsoAfterF9) {
    ScratchDir dir;
    write_default_options(dir.path());
    const std::string attrs = dir.file("attrs.txt");
    const RigRun run = run_rig("print", dir.path(), "{Enter}{F9}", {"--attrs", attrs});
    EXPECT_EQ(run.last().text(23, 61, 6), "SCREEN");
    const AttrScreen a = read_attr_screens(attrs).back();
    // The high hex digit of an attribute is the background and the low one the foreground, so
    // reversing the colours swaps 0x13 to 0x31.
    const int normal = 0x13;    // form colour 3 on background 1
    const int reversed = 0x31;  // background 1 on form colour 3
    EXPECT_EQ(a.attr(3, 26), reversed);
    EXPECT_EQ(a.attr(3, 33), reversed);
    EXPECT_EQ(a.attr(10, 57), reversed);
    EXPECT_EQ(a.attr(19, 27), reversed);
    EXPECT_EQ(a.attr(19, 33), reversed);
    EXPECT_EQ(a.attr(5, 35), normal);
    EXPECT_EQ(a.attr(7, 30), normal);
    EXPECT_EQ(a.attr(10, 40), normal);
    EXPECT_EQ(a.attr(22, 3), normal);
    EXPECT_EQ(a.attr(22, 53), normal);
    EXPECT_EQ(a.attr(23, 61), normal);
    EXPECT_EQ(a.attr(24, 51), normal);
    // The prompt text fills columns 32 to 48 of row 19, so column 50 lies in the blank field
    // behind it.
    EXPECT_EQ(a.attr(19, 50), 0x71);  // the letter field while edited: background on data
}

TEST(MainMenu, FirstRunDialogueIsWhiteOnBlackBeforeTheOptionsAreRead) {
    ScratchDir dir;
    const std::string attrs = dir.file("attrs.txt");
    // Without an options file there are no stored colours to use yet, so the dialogue has to
    // appear in plain 0x07, foreground 7 on background 0.
    const RigRun run = run_rig("print", dir.path(), "{Enter}", {"--attrs", attrs});
    EXPECT_EQ(run.status, 3);
    ASSERT_TRUE(run.last().contains("Creating new options file"));
    const AttrScreen a = read_attr_screens(attrs).back();
    EXPECT_EQ(a.attr(1, 28), 0x07);
    EXPECT_EQ(a.attr(23, 30), 0x07);
    // Row 10 is one of the empty rows of the dialogue, so this checks the cleared background and
    // not only printed text.
    EXPECT_EQ(a.attr(10, 1), 0x07);
}

}  // namespace
}  // namespace velmora::test
