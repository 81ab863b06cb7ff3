// The family group sheet layout end to end: a fixture family, the dialogue keys, and the
// bytes of the disk file or the printer compared with lines written from the layout rules.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/group_sheets/sheet_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// The sheet date is the same day that names the disk file, 21DEC88.TXT, so the two have to change
// together.
const std::string kHeading = crlf("............. Family group sheet .............     12-21-1988") + crlf();
const std::string kBlankDate(15, ' ');
// Three lines in the page count: an empty one, the header with its trailing blank, and another
// empty one.
const std::string kChildrenHeader = crlf() + crlf("Children ") + crlf();

// There is no default name here, unlike on the extended sheet: an event without a place ends right
// after its 15-column date, except when blanks are asked for unknown data.
std::string place(const std::string& name) { return " in: " + pad(name, 40) + "  "; }

// The size test comes first because the subtraction is unsigned; with a text shorter than the tail
// it would wrap and compare would throw.
bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// John and Mary with Ann and Bob; places on the events and the marriage.
void build_couple(FamilyBuilder& f) {
    // On a fresh builder John is record 1, Mary 2, Ann 3 and Bob 4. Tests that add messages by
    // number or select record 1 depend on this order.
    const int john = f.person({.name = "John Smith", .sex = 'M', .birth = "1 JAN 1900", .birth_place = "Boston",
                               .death = "2 FEB 1970", .death_place = "Salem", .ref = "R-17", .occupation = "Farmer"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F', .birth = "3 MAR 1902"});
    const int ann = f.person({.name = "Ann Smith", .sex = 'F', .birth = "4 APR 1926"});
    // Bob has a death date and Ann has none, which covers both forms of the child line.
    const int bob = f.person({.name = "Bob Smith", .sex = 'M', .birth = "5 MAY 1928", .death = "6 JUN 1990"});
    f.marriage(john, mary, {ann, bob}, {.date = "7 JUL 1925", .place = "Boston"});
}

// Baptized, Buried and Other are missing because John has no data for them; on this sheet an empty
// event takes no line. The reference and the occupation share one line.
const std::string kJohnEvents = crlf("    Born: " + pad("1 JAN 1900", 15) + place("Boston")) +
                                crlf("    Died: " + pad("2 FEB 1970", 15) + place("Salem")) +
                                crlf("     Ref: " + pad("R-17", 15) + "    " + "Occupation: " + pad("Farmer", 25));
const std::string kMarriedLine = crlf(" Married: " + pad("7 JUL 1925", 15) + place("Boston"));
const std::string kMaryBorn = crlf("    Born: " + pad("3 MAR 1902", 15));
// A child's sex stands before the birth, and the places are not shown. The death goes on the same
// line and is left out when unknown, as for Ann.
const std::string kAnnBorn = crlf("   F  Born: " + pad("4 APR 1926", 15));
const std::string kBobBorn = crlf("   M  Born: " + pad("5 MAY 1928", 15) + "      Died: " + pad("6 JUN 1990", 15));

TEST(FamilyGroupSheet, CoupleWithChildrenAndPlacesToDiskWithoutCodes) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_couple(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // John's reference appears on his Ref line but not after his number, since that question is
    // left at its default here. The closing line end after the form feed belongs to output without
    // type codes.
    const std::string expected = kHeading + crlf(" Husband: John Smith  #    1") + kJohnEvents + crlf() + kMarriedLine +
                                 crlf("    Wife: Mary Jones  #    2") + kMaryBorn + kChildrenHeader +
                                 crlf("   1  Ann Smith  #    3") + kAnnBorn + crlf() + crlf("   2  Bob Smith  #    4") +
                                 kBobBorn + crlf() + "\f" + crlf();
    expect_bytes(disk_file(dir), expected);
}

TEST(FamilyGroupSheet, DiskWithCodesSendsCodeSetsBoldNamesAndCompressedMessageLines) {
    ScratchDir dir;
    // The support's default options are changed in this one setting, and the expected bytes below
    // hold with it on.
    write_options(dir.path(), [](OptionSettings& s) { s.EXTRA = 1; });
    FamilyBuilder f;
    build_couple(f);
    // Records 1 and 3 are John and Ann. A leading star marks a line and is not printed, so a
    // starred line fills 77 columns where a plain one fills 78.
    f.message(1, "*Served in the navy");
    f.message(1, "Plain line");
    f.message(3, "*Kid note");
    f.write(dir.path());
    // Reference after names on, children's message lines on.
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'A', ",,Y,,Y,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string margin(10, ' ');
    // Husband and wife get the margin first and compressed type after it, line by line, and one
    // more such pair without text closes their messages. Mary shows that pair even with no
    // messages. Ann's line has the order reversed, compressed type before the margin, and Bob, who
    // has no messages, gets no codes at all. With codes on, the file ends at the form feed with no
    // line end after it.
    const std::string expected =
        kReg + kHeading + " Husband: " + kBoldOn + "John Smith" + kBoldOff + crlf("  #    1[R-17]") + kJohnEvents +
        margin + kComp + crlf(pad("Served in the navy", 77)) + kReg + margin + kComp + crlf(pad("Plain line", 78)) +
        kReg + margin + kComp + kReg +  // after the last message code back to regular type
        crlf() + kMarriedLine + "    Wife: " + kBoldOn + "Mary Jones" + kBoldOff + crlf("  #    2") + kMaryBorn +
        margin + kComp + kReg +  // Mary has no message lines
        kChildrenHeader + "   1  " + kBoldOn + "Ann Smith" + kBoldOff + crlf("  #    3") + kAnnBorn + kComp +
        crlf(margin + pad("Kid note", 77)) + kReg + crlf() + "   2  " + kBoldOn + "Bob Smith" + kBoldOff +
        crlf("  #    4") + kBobBorn + crlf() + "\f";
    expect_bytes(disk_file(dir), expected);
}

TEST(FamilyGroupSheet, DoubleStrikesNamesWhenBoldIsOffAndPrinterCanBackspace) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) {
        // The bold setting counts as off although one of its values is 69: the expected bytes
        // contain no bold code, just the name struck twice.
        s.Bold = {0, 69, 0, 0, 0, 0, 0};
        s.Bcksp = 1;
    });
    FamilyBuilder f;
    f.person({.name = "Al Bo"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'A', ",,,,,Y,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The five backspaces match the five characters of "Al Bo", blank included, so the second
    // strike lands exactly on the first. The nine blanks before the name stand where a married
    // person has the Husband or Wife label.
    expect_bytes(disk_file(dir), kReg + kHeading + crlf("         Al Bo\b\b\b\b\bAl Bo  #    1") +
                                  crlf("    Born: " + kBlankDate) + "\f");
}

TEST(FamilyGroupSheet, PersonWithOnlyANamePrintsBornLineWithoutPlace) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    // Records 1 and 2 form a marriage with no date, place or children; record 3 stays unmarried
    // for the second run.
    const int nobody = f.person({.name = "Nobody Known"});
    const int someone = f.person({.name = "Someone Else", .sex = 'F'});
    f.person({.name = "Lone Person"});
    f.marriage(nobody, someone);
    f.write(dir.path());

    // Kept non-const because the second run is stored in the same variable.
    RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // An undated marriage still gets its Married line with 15 blanks, and the children header is
    // printed with nobody under it.
    expect_bytes(disk_file(dir), kHeading + crlf(" Husband: Nobody Known  #    1") + crlf("    Born: " + kBlankDate) +
                                  crlf() + crlf(" Married: " + kBlankDate) + crlf("    Wife: Someone Else  #    2") +
                                  crlf("    Born: " + kBlankDate) + kChildrenHeader + "\f" + crlf());

    // Unmarried, with sheets for persons without a spouse: nine blanks instead of the label
    // and no marriage block.
    std::remove(dir.file("21DEC88.TXT").c_str());
    // The first run's file was removed just before, so the bytes compared below come from this run
    // alone. The sixth answer, Y, is what allows a sheet for somebody without a spouse.
    run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", "3{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), kHeading + crlf("         Lone Person  #    3") + crlf("    Born: " + kBlankDate) + "\f" + crlf());
}

TEST(FamilyGroupSheet, UnmarriedPersonWithoutTheAnswerGetsNoticeAndNoSheet) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The notice is matched with its trailing blanks, on a screen recorded for a wait and not for
    // a key.
    const Screen* notice = find_screen(run, [](const Screen& sc) { return sc.reason == "wait" && shows(sc, " No spouse or kids              "); });
    ASSERT_NE(notice, nullptr);
    // Not even the heading or a form feed may reach the file when the person is turned away.
    expect_bytes(disk_file(dir), "");
}

TEST(FamilyGroupSheet, ChildrenKeepTheirSlotNumbersAcrossBlankSlots) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    // The braced list is evaluated from left to right, so Amy is record 3, Ben 4 and Cid 5.
    const int m = f.marriage(john, mary, {f.person({.name = "Amy Smith"}), f.person({.name = "Ben Smith"}),
                                          f.person({.name = "Cid Smith", .birth = "1930"})});
    // With slots 1 and 2 empty, Cid must still be printed, and as child 3: the number shown is the
    // slot and not a count of printed children.
    f.set_child_slot(m, 1, 0);
    f.set_child_slot(m, 2, 0);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // Just the end is compared, but it begins with the children header, so nothing can stand
    // between the header and child 3.
    EXPECT_TRUE(ends_with(disk_file(dir), kChildrenHeader + crlf("   3  Cid Smith  #    5") +
                                              crlf("   M  Born: " + pad("1930", 15)) + crlf() + "\f" + crlf()));
}

TEST(FamilyGroupSheet, FurtherMarriagesFollowInSlotOrderUntilABlankSlot) {
    // Builds a new family for each case, so the slot blanked in one cannot carry over to the
    // other. Ann is created inside the first marriage call, after the three wives, and is
    // therefore record 5.
    const auto family = [](bool blank_second_slot) {
        FamilyBuilder f;
        const int john = f.person({.name = "John Smith"});
        const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
        const int sue = f.person({.name = "Sue Brown", .sex = 'F'});
        const int kate = f.person({.name = "Kate Green", .sex = 'F'});
        f.marriage(john, mary, {f.person({.name = "Ann Smith", .sex = 'F'})});
        // The second date and place have no first place beside them, which shows that the Married
        // and Other lines treat their places separately.
        f.marriage(john, sue, {}, {.date = "1 JAN 1950", .second_date = "2 FEB 1951", .second_place = "Troy"});
        f.marriage(john, kate);
        // Kate's marriage stays in slot 3, behind the gap, so the case shows that the list ends
        // there and does not skip ahead as the children's list does.
        if (blank_second_slot) f.set_marriage_slot(john, 2, 0);
        return f;
    };
    // The husband's block and the heading belong to the first marriage alone; the later blocks
    // start with an empty line and go straight to the Married line.
    const std::string first = kHeading + crlf(" Husband: John Smith  #    1") + crlf("    Born: " + kBlankDate) + crlf() +
                              crlf(" Married: " + kBlankDate) + crlf("    Wife: Mary Jones  #    2") +
                              crlf("    Born: " + kBlankDate) + kChildrenHeader + crlf("   1  Ann Smith  #    5") +
                              crlf("   F  Born: " + kBlankDate) + crlf();
    const std::string second = crlf() + crlf(" Married: " + pad("1 JAN 1950", 15)) +
                               crlf("   Other: " + pad("2 FEB 1951", 15) + place("Troy")) +
                               crlf("    Wife: Sue Brown  #    3") + crlf("    Born: " + kBlankDate) + kChildrenHeader;
    const std::string third = crlf() + crlf(" Married: " + kBlankDate) + crlf("    Wife: Kate Green  #    4") +
                              crlf("    Born: " + kBlankDate) + kChildrenHeader;
    // With slot 2 blank the sheet ends after Ann, so neither Sue nor Kate may appear.
    const struct {
        bool blank_second_slot;
        std::string expected;
    } cases[] = {
        {false, first + second + third + "\f" + crlf()},
        {true, first + "\f" + crlf()},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        family(c.blank_second_slot).write(dir.path());
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        expect_bytes(disk_file(dir), c.expected) << "second slot blank: " << c.blank_second_slot;
    }
}

TEST(FamilyGroupSheet, MessageModesSelectLinesStripStarsAndIncludeTextFiles) {
    // The star is removed from a 78-column line, which leaves 77 columns.
    const std::string starred = crlf(pad("Starred line", 77));
    const std::string plain = crlf(pad("Plain line", 78));
    // Lines from a text file are copied without padding, unlike message lines.
    const std::string note = crlf("Note one") + crlf("Note two");
    const std::string kid_starred = crlf(pad("Kid note", 77));
    const std::string kid_blank = crlf(std::string(78, ' '));
    // A and y both select everything for the adults, while * keeps the starred lines and so drops
    // the plain line, the included file and the child's blank line. The row with N has one comma
    // fewer, because the skipped question must not use up an answer; a spare one would shift those
    // that follow.
    const struct {
        const char* answers;
        std::string adult_lines, child_lines;
    } cases[] = {
        {",A,Y,,,,,,,", starred + plain + note, kid_starred + kid_blank},
        {",y,+,,,,,,,", starred + plain + note, kid_starred + kid_blank},  // Ann has no marriage
        {",*,Y,,,,,,,", starred, kid_starred},
        {",N,,,,,,,", "", ""},  // no children's question
        {",A,N,,,,,,,", starred + plain + note, ""},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        // The file sits in the run's own directory, where the $$ message line names it without a
        // path.
        write_file(dir.file("NOTE.TXT"), "Note one\r\nNote two\r\n");
        FamilyBuilder f;
        const int john = f.person({.name = "John Smith"});
        const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
        const int ann = f.person({.name = "Ann Smith", .sex = 'F'});
        f.marriage(john, mary, {ann});
        f.message(john, "*Starred line");
        f.message(john, "Plain line");
        f.message(john, "");  // a blank line of husband or wife is skipped
        // The line itself is not printed; the contents of the named file take its place.
        f.message(john, "$$NOTE.TXT");
        f.message(ann, "*Kid note");
        f.message(ann, "");  // a child's blank line is printed
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', c.answers, "1{Enter}{Enter}"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        // The adult lines follow John's events and come before the empty line that opens the
        // marriage; the child lines come before the empty line that ends the child.
        const std::string expected = kHeading + crlf(" Husband: John Smith  #    1") + crlf("    Born: " + kBlankDate) +
                                     c.adult_lines + crlf() + crlf(" Married: " + kBlankDate) +
                                     crlf("    Wife: Mary Jones  #    2") + crlf("    Born: " + kBlankDate) +
                                     kChildrenHeader + crlf("   1  Ann Smith  #    3") +
                                     crlf("   F  Born: " + kBlankDate) + c.child_lines + crlf() + "\f" + crlf();
        expect_bytes(disk_file(dir), expected) << c.answers;
    }
}

TEST(FamilyGroupSheet, BlanksForUnknownPrintUnderscoresAsAForm) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    f.marriage(john, mary, {f.person({.name = "Ann Smith", .sex = 'F'})});
    f.write(dir.path());
    // The tenth answer, Y, turns on the blanks; the family has names and sexes but no dates, so
    // the other fields are open.
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,Y", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The underscores keep the field widths, 15 for a date and 40 for a place, so the form lines
    // up with a filled sheet.
    const std::string date(15, '_'), at = " in: " + std::string(40, '_') + "  ";
    // Events that are left out elsewhere when empty are printed here, in sheet order, for husband
    // and wife alike.
    const auto events = [&] {
        return crlf("    Born: " + date + at) + crlf("Baptized: " + date + at) + crlf("    Died: " + date + at) +
               crlf("  Buried: " + date + at) + crlf("   Other: " + date + at) +
               crlf("     Ref: " + date + "    " + "Occupation: " + std::string(25, '_'));
    };
    // Ann's line gains a Died field, but still no places, and her known sex is kept. The marriage
    // gets its Married line and no Other line for a second date.
    expect_bytes(disk_file(dir), kHeading + crlf(" Husband: John Smith  #    1") + events() + crlf() +
                                  crlf(" Married: " + date + at) + crlf("    Wife: Mary Jones  #    2") + events() +
                                  kChildrenHeader + crlf("   1  Ann Smith  #    3") +
                                  crlf("   F  Born: " + date + "      Died: " + date) + crlf() + "\f" + crlf());
}

TEST(FamilyGroupSheet, PageBreakPrintsPersonalMessageAndContinuationHeading) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    std::vector<int> kids;
    // Kid k is record k + 2, so the children run from record 3 to 26, enough to need a second
    // page.
    for (int k = 1; k <= 24; ++k) kids.push_back(f.person({.name = "Kid " + std::to_string(k)}));
    f.marriage(john, mary, kids);
    f.write(dir.path());
    const RigRun run =
        run_rig("print", dir.path(), sheet_keys('G', 'P', ",,,,,,,,Y,From the Smith archive,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    const std::string blank_line(78, ' ');
    // Together these are the five lines held back on a page: one empty line and four message
    // lines, of which the last three were left blank in the dialogue.
    const std::string page_foot = crlf() + crlf(pad("From the Smith archive", 78)) + crlf(blank_line) +
                                  crlf(blank_line) + crlf(blank_line) + "\f";
    // The record number is right-aligned in five columns: Kid 7 gives four blanks and 9, Kid 8
    // gives three blanks and 10. The child number is not aligned, so a second digit moves the name
    // one column to the right.
    const auto kid = [](int k) {
        return "   " + std::to_string(k) + "  " + kBoldOn +
               "Kid " + std::to_string(k) + kBoldOff + crlf("  #" + pad(std::string(k + 2 < 10 ? 4 : 3, ' ') + std::to_string(k + 2), 5)) +
               crlf("   M  Born: " + kBlankDate) + crlf();
    };
    // 56 lines less 5 for the message: 51. Eleven lines come before the children, three per
    // child; before child 14 the count is 50, more than 51 - 3.
    std::string expected = kReg + kHeading + " Husband: " + kBoldOn + "John Smith" + kBoldOff + crlf("  #    1") +
                           crlf("    Born: " + kBlankDate) + crlf() + crlf(" Married: " + kBlankDate) + "    Wife: " +
                           kBoldOn + "Mary Jones" + kBoldOff + crlf("  #    2") + crlf("    Born: " + kBlankDate) +
                           kChildrenHeader;
    // Child 13 still fits: twelve children bring the count to 11 + 36 = 47, which is not more than
    // 48.
    for (int k = 1; k <= 13; ++k) expected += kid(k);
    // The continuation line replaces the dated heading, and the husband's name in it is not bold.
    expected += page_foot + crlf("(Family of John Smith - Continued)") + crlf();
    for (int k = 14; k <= 24; ++k) expected += kid(k);
    // The personal message is repeated at the foot of the last page, not just at the break.
    expected += page_foot;
    expect_bytes(printer_file(dir), expected);
}

TEST(FamilyGroupSheet, FamilyEndingAt45LinesGetsThreeEmptyLinesAt46APageEnd) {
    // The two cases differ by a single line, the smallest step across the limit of 56 - 11 = 45.
    const struct {
        bool baptized;
        std::string tail;
    } cases[] = {
        {false, crlf() + crlf() + crlf() + "\f"},  // 45: three empty lines; the run's end closes the page
        {true, "\f"},                              // 46: more than 56 - 11, the page ends
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        // The death line is needed to reach the limit. Two heading lines, name, Born and Died make
        // 5, the marriage and Mary's block bring it to 9, the children header to 12, and eleven
        // children at three lines each to 45. A baptism adds the 46th.
        const int john = f.person({.name = "John Smith", .baptized = c.baptized ? "1901" : "", .death = "1970"});
        const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
        std::vector<int> kids;
        for (int k = 1; k <= 11; ++k) kids.push_back(f.person({.name = "Kid " + std::to_string(k)}));
        f.marriage(john, mary, kids);
        f.write(dir.path());
        // N declines the form feed after the family; otherwise the page would end in both cases
        // and the limit would not show.
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'P', "N,,,,,,,,,", "1{Enter}{Enter}"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        const std::string last_kid = "   11  " + kBoldOn + "Kid 11" + kBoldOff + crlf("  #   13") +
                                     crlf("   M  Born: " + kBlankDate) + crlf();
        // The last child is part of the compared end, so extra empty lines before the tail would
        // fail too.
        EXPECT_TRUE(ends_with(printer_file(dir), last_kid + c.tail)) << "baptized line: " << c.baptized;
    }
}

TEST(FamilyGroupSheet, CodesPointingNowherePrintBlankRecordsOnBothSheets) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    const int m = f.marriage(john, mary, {f.person({.name = "Ann Smith", .sex = 'F'})});
    f.marriage_record(m).set_code_at(MarriageRecord::kWife, encode_record_code(999));            // past the end
    // The slot is not blank, so it still counts as a child although its code leads to no record.
    f.marriage_record(m).set_code_at(MarriageRecord::kChildren, RecordCode{'\x01', '\x01'});     // below record 1
    // John's birth place and message line lead nowhere and should vanish without a trace, leaving
    // his Born line as if no place had been entered. The parents' link matters for the extended
    // sheet alone.
    f.person_record(john).set_code_at(PersonRecord::kEventPlace[kBirth], encode_record_code(555));
    f.person_record(john).set_code_at(PersonRecord::kParentsMarriage, encode_record_code(444));
    f.person_record(john).set_message_line(1, encode_record_code(777));
    f.write(dir.path());
    RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The missing wife and child keep their labels and the child its slot number, with an empty
    // name and five blanks for the record number. The child's sex is blank as well.
    expect_bytes(disk_file(dir), kHeading + crlf(" Husband: John Smith  #    1") + crlf("    Born: " + kBlankDate) + crlf() +
                                  crlf(" Married: " + kBlankDate) + crlf("    Wife:   #     ") +
                                  crlf("    Born: " + kBlankDate) + kChildrenHeader + crlf("   1    #     ") +
                                  crlf("      Born: " + kBlankDate) + crlf() + "\f" + crlf());
    run = run_rig("print", dir.path(), sheet_keys('E', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The file was not removed after the first run, so this is a search and not a full comparison.
    // The parent labels do not occur on the family group sheet, so a match has to come from the
    // extended one.
    EXPECT_NE(disk_file(dir).find(crlf("  Father:") + crlf("  Mother:")), std::string::npos);
}

TEST(FamilyGroupSheet, ScreenOutputWaitsForEnterAtBottomRight) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_couple(f);
    f.write(dir.path());
    // The third Enter answers the prompt at the end of the page; the disk runs do with two.
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'D', ",,,,,,,,,", "1{Enter}{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The trailing blank is part of the prompt, which fills columns 65 to 75 of the bottom row.
    const Screen* wait = find_screen(run, [](const Screen& sc) { return sc.text(25, 65, 11) == "Push Enter "; });
    ASSERT_NE(wait, nullptr);
    // The program has to be reading the keyboard at this point and not just pausing.
    EXPECT_EQ(wait->reason, "key");
    EXPECT_EQ(wait->text(25, 65, 11), "Push Enter ");
    EXPECT_TRUE(wait->contains("   2  Bob Smith  #    4"));
    EXPECT_FALSE(wait->contains("Continued"));
    // Screen output must leave the printer file uncreated.
    EXPECT_FALSE(exists(dir.file("LPT1.PRN")));
    EXPECT_EQ(run.last().text(24, 30, 14), "end of program");
}

// The row of a screen that starts with text, or 0.
int row_starting(const Screen& sc, const std::string& text) {
    // Rows count from 1, which leaves 0 free to mean that no row matched. The text must begin in
    // column 1, and the topmost match wins.
    for (int r = 1; r <= 25; ++r)
        if (sc.text(r, 1, static_cast<int>(text.size())) == text) return r;
    return 0;
}

TEST(FamilyGroupSheet, ScreenPageBreaksWaitAtBottomRightWithoutContinuationHeading) {
    const struct {
        bool from_text_file;
        const char* first_page_last, *second_page_first;  // lines on either side of the break
    } cases[] = {
        // 21 lines a page: the break comes before child 4 (20 lines, more than 21 - 3).
        {false, "   M  Born: ", "   4  Kid 4  #    5"},
        // Four lines before the file: its 18th line is the 22nd of the page.
        {true, "Line 17", "Line 18"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        const int john = f.person({.name = "John Smith"});
        // John has no wife in this case, so the sixth answer, Y, is needed for a sheet at all.
        // Heading, name and Born line make the four lines before the file.
        if (c.from_text_file) {
            std::string text;
            for (int n = 1; n <= 30; ++n) text += "Line " + std::to_string(n) + "\r\n";
            write_file(dir.file("LONG.TXT"), text);
            f.message(john, "$$LONG.TXT");
        } else {
            std::vector<int> kids;
            for (int k = 1; k <= 10; ++k) kids.push_back(f.person({.name = "Kid " + std::to_string(k)}));
            // The children were created before Mary, so Kid 4 is record 5, as the case table
            // expects, and Mary comes last.
            f.marriage(john, f.person({.name = "Mary Jones", .sex = 'F'}), kids);
        }
        f.write(dir.path());
        // No form feed after the family; the family's end is a second page end (more than
        // 21 - 11 lines), then the screen is cleared.
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'D', "N,,,,,Y,,,,", "1{Enter}{Enter}{Enter}{Enter}"));
        const std::string label = c.from_text_file ? "text file" : "children";
        ASSERT_EQ(run.status, 0) << label << run.stderr_text;
        // The pointers refer to elements of run.screens, which stays unchanged until the end of
        // this pass.
        std::vector<const Screen*> waits;
        for (const Screen& sc : run.screens) {
            EXPECT_FALSE(sc.contains("(Family of")) << label;
            if (sc.reason == "key" && sc.text(25, 65, 11) == "Push Enter ") waits.push_back(&sc);
        }
        ASSERT_EQ(waits.size(), 2u) << label;
        // The line that opens the second page must not be on the screen yet at the first wait.
        EXPECT_EQ(row_starting(*waits[0], c.second_page_first), 0) << label;
        // The next page goes on where the cursor was, with no heading in between.
        const int first = row_starting(*waits[1], c.second_page_first);
        // The row above the match, or two above it, is read next, so the match has to be at row 3
        // or lower. This also catches the 0 for no match.
        ASSERT_GT(first, 2) << label;
        // Text lines follow each other directly, but an empty line closes child 3, so its Born
        // line is two rows above child 4.
        const int before = c.from_text_file ? first - 1 : first - 2;
        EXPECT_EQ(waits[1]->text(before, 1, static_cast<int>(std::string(c.first_page_last).size())), c.first_page_last) << label;
        // After Enter the prompt is blanked (15 blanks from column 62) before the screen is cleared.
        const Screen* cleared = find_screen(run, [](const Screen& sc) { return sc.reason == "clear" && (sc.contains("Kid 10") || sc.contains("Line 30")); });
        ASSERT_NE(cleared, nullptr) << label;
        // Columns 62 to 76 take in the whole prompt, which runs from 65 to 75.
        EXPECT_EQ(cleared->text(25, 62, 15), std::string(15, ' ')) << label;
    }
}

TEST(FamilyGroupSheet, ShortSheetOnTheScreenWaitsForEnterBeforeItIsCleared) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.write(dir.path());
    // No form feed after the family: four lines and three empty ones do not fill the page.
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'D', "N,,,,,Y,,,,", "1{Enter}{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The count is 4 + 3 = 7, not more than 21 - 11 = 10, so no page end causes this wait. It has
    // to come from the end of the output, or the sheet would be wiped before it could be read.
    const Screen* wait = find_screen(run, [](const Screen& sc) { return sc.reason == "key" && sc.contains("Lone Person  #    1"); });
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(25, 65, 11), "Push Enter ");
    // The screen is cleared once read, and the selection comes back.
    const Screen* again = find_screen(run, [](const Screen& sc) { return sc.reason == "key" && sc.row == 13 && sc.col == 33; });
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->contains("Lone Person"));
}

}  // namespace
}  // namespace velmora::test
