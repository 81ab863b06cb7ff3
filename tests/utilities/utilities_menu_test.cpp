// Start-up and menu of the utilities program through the rig.
#include <gtest/gtest.h>

#include "tests/support/rig.h"
#include "tests/utilities/utilities_fixtures.h"

namespace velmora::test {
namespace {

// The directory starts without an options file, and the script has one Enter more than the runs
// that find one. S then ends the program normally.
TEST(UtilitiesMenu, FirstStartShowsHintAndTitleThenWritesDefaultsAndStops) {
    ScratchDir dir;
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}{Enter}S{Enter}");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    const Screen* title = run.find("Push enter to start");
    // Stops the test here when the title never appeared, since the checks below read through this
    // pointer.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(24, 1, 57), "If you have only 1 disk drive, insert data disk now, then");
    EXPECT_EQ(title->text(24, 59, 19), "Push enter to start");
    EXPECT_EQ(title->text(11, 36, 9), "Utilities");
    EXPECT_NE(run.find("Creating new options file"), nullptr);
    EXPECT_EQ(read_file(dir.file("FOPTIONS.DT4")).size(), 1122u);
    EXPECT_EQ(run.last().text(24, 30, 14), "END OF PROGRAM");
}

// The script ends while the menu waits for a letter, so the run returns 3 instead of the 0 that S
// gives, and the last screen is the menu.
TEST(UtilitiesMenu, ShowsFrameItemsAndZeroCountsForEmptyFiles) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}");
    EXPECT_EQ(run.status, 3);
    const Screen& title = *run.find("Push enter to start");
    EXPECT_EQ(title.text(24, 1, 10), "          ") << "no hint when the options file exists";
    const Screen& menu = run.last();
    EXPECT_EQ(menu.text(4, 26, 1), " ") << "character 255 stands over the first block";
    EXPECT_EQ(menu.text(4, 27, 6), "▄▄▄▄▄▄");
    EXPECT_EQ(menu.text(4, 33, 9), " VELMORA ");
    // The top edge adds up to 30 columns, 27 to 56: 6 blocks, 9 characters of title and 15 blocks.
    // The bottom edge spans the same columns as 5 + 20 + 5.
    EXPECT_EQ(menu.text(4, 42, 15), "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄");
    EXPECT_EQ(menu.text(17, 27, 5), "▀▀▀▀▀");
    EXPECT_EQ(menu.text(17, 32, 20), " Choose a letter:   ");
    EXPECT_EQ(menu.text(17, 52, 5), "▀▀▀▀▀");
    EXPECT_EQ(menu.text(6, 35, 13), "  Utilities  ");
    const char* const items[] = {"P - Pick a printer",     "V - save current options",  "R - Restore option file",
                                 "A - Alt key printout",   "D - Delete blank messages", "O - Options",
                                 "S - Stop"};
    for (int i = 0; i < 7; ++i) {
        const std::string item = items[i];
        // One column more than the item is compared, so text running on directly behind it fails
        // the test.
        EXPECT_EQ(menu.text(8 + i, 30, static_cast<int>(item.size()) + 1), item + " ");
    }
    EXPECT_EQ(menu.text(22, 3, 16), " 0 names in file");
    EXPECT_EQ(menu.text(23, 3, 12), " 0 marriages");
    EXPECT_EQ(menu.text(24, 3, 16), " 0 message lines");
    EXPECT_EQ(menu.text(25, 3, 12), " 0 locations");
    EXPECT_EQ(menu.row, 17);
    // The prompt starts in column 32 and ends in three blanks, columns 49 to 51; the cursor waits
    // on the middle one.
    EXPECT_EQ(menu.col, 50);
}

// Each file is a whole number of blank records, so the count must come from the size and not from
// the content: 690 bytes of 230 give 3 names, 1092 bytes of 91 give 12 message lines.
TEST(UtilitiesMenu, CountsAreRecordsOfEachFile) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_file(dir.file("FAMLFILE.DT4"), std::string(3 * 230, ' '));
    write_file(dir.file("MARRFILE.DT4"), std::string(2 * 98, ' '));
    write_file(dir.file("MESSFILE.DT4"), std::string(12 * 91, ' '));
    write_file(dir.file("LOCATEFL.DT4"), std::string(1 * 60, ' '));
    const RigRun run = run_rig("utilities", dir.path(), "{Enter}");
    const Screen& menu = run.last();
    EXPECT_EQ(menu.text(22, 3, 16), " 3 names in file");
    EXPECT_EQ(menu.text(23, 3, 12), " 2 marriages");
    EXPECT_EQ(menu.text(24, 3, 17), " 12 message lines");
    EXPECT_EQ(menu.text(25, 3, 12), " 1 locations");
}

// The high digit of an attribute is the background and the low digit the foreground: form 3 on
// background 1 reads 0x13, and the reversed frame 0x31. The points checked are the heading, an
// item, the top edge, the right side and the prompt.
TEST(UtilitiesMenu, MenuIsDrawnInFormColoursWithReversedFrame) {
    ScratchDir dir;
    write_default_options(dir.path());  // form 3 on background 1
    const std::string attrs = dir.file("attrs.txt");
    run_rig("utilities", dir.path(), "{Enter}", {"--attrs", attrs});
    const AttrScreen menu = read_attr_screens(attrs).back();
    EXPECT_EQ(menu.attr(6, 37), 0x13);
    EXPECT_EQ(menu.attr(8, 30), 0x13);
    EXPECT_EQ(menu.attr(4, 30), 0x31);
    EXPECT_EQ(menu.attr(10, 57), 0x31);
    EXPECT_EQ(menu.attr(17, 40), 0x31);
}

TEST(UtilitiesMenu, LettersChooseInEitherCaseAndOthersBeep) {
    ScratchDir dir;
    write_default_options(dir.path());
    const RigRun lower = run_rig("utilities", dir.path(), "{Enter}p{Enter}");
    EXPECT_EQ(lower.last().text(20, 2, 36), "Pick a letter to set up your printer");
    const RigRun stop = run_rig("utilities", dir.path(), "{Enter}s{Enter}");
    EXPECT_EQ(stop.status, 0);
    EXPECT_EQ(stop.last().text(24, 30, 14), "END OF PROGRAM");
    // An empty answer, an unknown letter and a digit must each beep once and leave the menu
    // waiting, so the script runs out there with status 3. The prompt is compared with its
    // trailing blanks, so a rejected character may not stay on the screen.
    for (const char* keys : {"{Enter}{Enter}", "{Enter}X{Enter}", "{Enter}9{Enter}"}) {
        const RigRun run = run_rig("utilities", dir.path(), keys);
        EXPECT_EQ(run.status, 3) << keys;
        EXPECT_EQ(run.last().beeps, 1) << keys;
        EXPECT_EQ(run.last().text(17, 32, 20), " Choose a letter:   ") << keys;
    }
}

}  // namespace
}  // namespace velmora::test
