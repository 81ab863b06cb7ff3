// Names and numbers, option 1: every person in record-number order with its heading, the
// vacant-record rule and the page breaks of each device.
#include <gtest/gtest.h>

#include "tests/name_lists/name_list_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

const std::string kHeading = "Number        Name                               Birthdate";

// Persons "Person 1" ... with a birth date, and the record given as vacant.
void build_numbered(FamilyBuilder& f, int count, int vacant_at = 0, const std::string& vacant_name = "NOT USED") {
    for (int n = 1; n <= count; ++n)
        f.person({.name = n == vacant_at ? vacant_name : "Person " + std::to_string(n), .birth = std::to_string(n) + " JAN 1900"});
}

std::string person_line(int n) { return crlf(number_line(n, "Person " + std::to_string(n), std::to_string(n) + " JAN 1900")); }

TEST(NumberList, DiskWithoutCodesSkipsVacantRecordsInAnyCase) {
    for (const std::string vacant : {"NOT USED", "not used", "Not Used", ""}) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        build_numbered(f, 4, 2, vacant);
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), menu_keys('B', 'N') + "1{Enter}{Enter}n{Enter}S{Enter}");
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        // Without a date the heading ends in "   " and one blank; no codes on this device.
        const std::string expected =
            crlf(kHeading + "    ") + crlf(" ") + person_line(1) + person_line(3) + person_line(4) + "\r\f";
        expect_bytes(disk_file(dir), expected) << "vacant name '" << vacant << "'";
    }
}

TEST(NumberList, PrinterPagesHoldOneLineMoreThanThePageLength) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.Pause = 1; });
    FamilyBuilder f;
    build_numbered(f, 61, 30);  // 60 listed persons: 59 fill the first page
    f.write(dir.path());
    // Date yes, "Prepare printer", then Enter at the paper pause.
    const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'N') + "1{Enter}{Enter}{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string page_start = kReg + crlf(kHeading + "   12-21-1988") + crlf(" ");
    std::string expected = page_start;
    for (int n = 1; n <= 60; ++n)
        if (n != 30) expected += person_line(n);
    expected += "\f" + page_start + person_line(61) + "\r\f";
    expect_bytes(printer_file(dir), expected);
    ASSERT_NE(run.find("Insert next page and push <enter> "), nullptr);
    EXPECT_NE(run.find("Push Esc to quit printing"), nullptr);
}

TEST(NumberList, ScreenAsksBetweenPagesAndStops) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_numbered(f, 30);
    f.write(dir.path());
    // Enter after the first page of 21 lines; the second page would end with person 30, but
    // S at the end-of-list prompt returns to the menu all the same.
    const RigRun run = run_rig("print", dir.path(), menu_keys('D', 'N') + "1{Enter}{Enter}S{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* first = first_screen(run, [](const Screen& s) { return s.reason == "key" && s.contains("ENTER=more"); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(24, 59, 19), "ENTER=more  S=Stop ");
    EXPECT_EQ(first->text(23, 1, 64), number_line(21, "Person 21", "21 JAN 1900"));
    const Screen* last = find_screen(run, [](const Screen& s) { return s.contains("Person 30"); });
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->contains(kHeading));
    EXPECT_EQ(last->text(24, 59, 19), "ENTER=more  S=Stop ");
}

TEST(NumberList, ScreenStopsAtTheFirstPageOnS) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_numbered(f, 50);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), menu_keys('D', 'N') + "1{Enter}s{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.find("Person 22"), nullptr);
}

TEST(NumberList, EscOnThePrinterEndsWithTheInterruptionNote) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_numbered(f, 5);
    f.write(dir.path());
    // Esc at the third poll: persons 1 and 2 are printed.
    const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'N') + "1{Enter}n{Enter}{Enter}{~3:Esc}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(printer_file(dir), kReg + crlf(kHeading + "    ") + crlf(" ") + person_line(1) + person_line(2) +
                                     crlf() + crlf("- PRINTOUT INTERRUPTED -") + "\f");
}

TEST(NumberList, MenuAnswerOtherThanOneToThreeReturnsToTheMainMenu) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_numbered(f, 2);
    f.write(dir.path());
    for (const std::string answer : {"", "4", "11"}) {
        const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'N') + answer + "{Enter}S{Enter}");
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        EXPECT_FALSE(exists(dir.file("LPT1.PRN"))) << answer;
    }
}

}  // namespace
}  // namespace velmora::test
