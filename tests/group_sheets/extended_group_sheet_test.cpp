// The extended family group sheet end to end: ruled blocks, parent lines, every event line
// with its place, block-wise line counting, and full data for children.
#include <gtest/gtest.h>

#include "tests/group_sheets/sheet_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// A date field is 15 columns wide whether filled or not, so kBlankDate stands wherever an event
// has no date. The rules are 78 columns, the same width the message lines are padded to.
const std::string kDouble(78, '='), kSingle(78, '-'), kBlankDate(15, ' ');
const std::string kTitle = std::string(20, ' ') + "      Extended Family group sheet ";

// The two blanks after the 40-column name matter because whole files are compared byte for byte.
// Event lines on this sheet carry the column even with no place, hence the empty default; a
// child's marriage line leaves the two blanks off and is spelled out where it is needed.
std::string place(const std::string& name = "") { return " in: " + pad(name, 40) + "  "; }

// Record numbers follow the order of the person calls: father 1, mother 2, John 3, Mary 4, the
// children 5 to 8. The selection asks for 3, so the parents must be reached through John's record.
TEST(ExtendedGroupSheet, PrintsParentsAllEventLinesAndRulesCountingTheDateLineNot) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int father = f.person({.name = "Old Smith"});
    const int mother = f.person({.name = "Old Wife", .sex = 'F'});
    const int john = f.person({.name = "John Smith", .birth = "1 JAN 1900", .birth_place = "Boston"});
    f.marriage(father, mother, {john});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    std::vector<int> kids;
    for (int k = 1; k <= 4; ++k) kids.push_back(f.person({.name = "Kid " + std::to_string(k)}));
    f.marriage(john, mary, kids, {.date = "7 JUL 1925", .place = "Boston"});
    for (const char* line : {"Line one", "Line two", "Line three"}) f.message(john, line);
    f.write(dir.path());
    // No form feed after the family: with the three message lines the family ends at 45
    // lines, which leaves room (56 - 11) for the next one: three empty lines follow.
    const RigRun run = run_rig("print", dir.path(), sheet_keys('E', 'P', "N,,,,,,,,,", "3{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    // Shared by husband and wife, as neither has data for these five lines. Five blanks separate
    // the reference from the occupation here, against four on the family group sheet.
    const std::string unknown_events =
        crlf("Baptized: " + kBlankDate + place()) + crlf("    Died: " + kBlankDate + place()) +
        crlf("  Buried: " + kBlankDate + place()) + crlf("   Other: " + kBlankDate + place()) +
        crlf("     Ref: " + kBlankDate + "     " + "Occupation: " + std::string(25, ' '));
    // Bold is switched on and off around the name alone, so the line end belongs to the number
    // after it. John's parent lines show names and numbers; Mary has no parents' marriage and gets
    // the two bare labels.
    std::string expected = kReg + crlf(kTitle) + crlf("12-21-1988") + crlf(kDouble) + " Husband: " + kBoldOn +
                           "John Smith" + kBoldOff + crlf("  #    3") + crlf(kSingle) +
                           crlf("    Born: " + pad("1 JAN 1900", 15) + place("Boston")) + unknown_events +
                           crlf("  Father: Old Smith  #    1") + crlf("  Mother: Old Wife  #    2") +
                           crlf(pad("Line one", 78)) + crlf(pad("Line two", 78)) + crlf(pad("Line three", 78)) +
                           crlf(kDouble) + "    Wife: " + kBoldOn + "Mary Jones" + kBoldOff + crlf("  #    4") +
                           crlf(" Married: " + pad("7 JUL 1925", 15) + place("Boston")) + crlf(kSingle) +
                           crlf("    Born: " + kBlankDate + place()) + unknown_events + crlf("  Father:") +
                           crlf("  Mother:") + crlf(kDouble);
    // Child k is record k + 4, so Kid 1 prints number 5 and Kid 4 number 8. Single rules divide
    // the children and a double rule follows the last one. The M is what a person gets when the
    // fixture names no sex.
    for (int k = 1; k <= 4; ++k) {
        expected += "   " + std::to_string(k) + "  " + kBoldOn + "Kid " + std::to_string(k) + kBoldOff +
                    crlf("  #    " + std::to_string(k + 4)) + crlf("   M  Born: " + kBlankDate + place()) +
                    crlf("      Died: " + kBlankDate + place()) + crlf(k < 4 ? kSingle : kDouble);
    }
    // The form feed after the family was declined with N, yet one still follows the empty lines,
    // because the end of the run closes the page.
    expected += crlf() + crlf() + crlf() + "\f";
    expect_bytes(printer_file(dir), expected);
}

TEST(ExtendedGroupSheet, AllChildDataNumbersChildrenAndListsTheirMarriages) {
    ScratchDir dir;
    // All optional labels blank: their lines disappear, and the field question is not asked.
    write_options(dir.path(), [](OptionSettings& s) {
        // The labels are blanked at their full width, nine characters for these four and eleven
        // for the fifth. The loop relies on the four indices being consecutive.
        for (int k = kOthr1; k <= kOthr4; ++k) s.field_labels[static_cast<std::size_t>(k)] = std::string(9, ' ');
        s.field_labels[kOthr5] = std::string(11, ' ');
    });
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    std::vector<int> kids;
    // Kid k becomes record k + 2. Twelve children take both the child number and the record number
    // past one digit, which exercises the alignment of the two columns.
    for (int k = 1; k <= 12; ++k)
        kids.push_back(f.person({.name = "Kid " + std::to_string(k), .sex = (k == 2 || k == 12) ? 'F' : 'M'}));
    f.marriage(john, mary, kids);
    const int tom = f.person({.name = "Tom Hill"});
    // kids[1] is Kid 2, entered here as the wife, so her spouse line has to show the husband's
    // side. Tom follows 2 + 12 persons and is record 15.
    f.marriage(tom, kids[1], {}, {.date = "1 JAN 1950", .place = "Rome"});
    // This note must stay out of the output: the + answer leaves out children with a marriage, and
    // the byte comparison fails if it appears.
    f.message(kids[1], "Married kid note");
    f.message(kids[2], "Single kid note");
    f.write(dir.path());
    // Children's messages only for children without a marriage; all data for children.
    const RigRun run = run_rig("print", dir.path(), sheet_keys('E', 'B', ",,+,,,,,,Y", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    // Output B carries no type codes, so name and number form one plain line.
    std::string expected = crlf(kTitle) + crlf("12-21-1988") + crlf(kDouble) + crlf(" Husband: John Smith  #    1") +
                           crlf(kSingle) + crlf("    Born: " + kBlankDate + place()) +
                           crlf("    Died: " + kBlankDate + place()) + crlf("  Father:") + crlf("  Mother:") +
                           crlf(kDouble) + crlf("    Wife: Mary Jones  #    2") +
                           crlf(" Married: " + kBlankDate + place()) + crlf(kSingle) +
                           crlf("    Born: " + kBlankDate + place()) + crlf("    Died: " + kBlankDate + place()) +
                           crlf("  Father:") + crlf("  Mother:") + crlf(kDouble);
    for (int k = 1; k <= 12; ++k) {
        const std::string sex = (k == 2 || k == 12) ? "F" : "M";
        // Record numbers are right-aligned in five columns: Kid 7 is record 9 and gets four
        // blanks, Kid 8 is record 10 and gets three.
        const std::string code = (k + 2 < 10 ? "    " : "   ") + std::to_string(k + 2);
        // A two-digit child number takes over one of the blanks before the word Child, so the
        // names stay in line.
        expected += crlf(" " + sex + (k < 10 ? "  Child " : " Child ") + std::to_string(k) + " Kid " + std::to_string(k) +
                         "  #" + code) +
                    crlf("      Born: " + kBlankDate + place()) + crlf("      Died: " + kBlankDate + place());
        if (k == 2)
            expected += crlf("   Married: " + pad("1 JAN 1950", 15) + " in: " + pad("Rome", 40)) +
                        crlf("    Spouse: Tom Hill  #   15");
        if (k == 3) expected += crlf(pad("Single kid note", 78));
        expected += crlf(k < 12 ? kSingle : kDouble);
    }
    expected += "\f" + crlf();
    expect_bytes(disk_file(dir), expected);
}

TEST(ExtendedGroupSheet, ChildListEndsAtTheFirstBlankSlot) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    const int m = f.marriage(john, mary, {f.person({.name = "Amy Smith"}), f.person({.name = "Ben Smith"})});
    // Slots count from 1, so this empties Amy's and leaves Ben's code in slot 2. The list stops at
    // the gap, whereas the family group sheet skips blank child slots and goes on.
    f.set_child_slot(m, 1, 0);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('E', 'B', ",,,,,,,,,", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string out = disk_file(dir);
    EXPECT_EQ(out.find("Ben Smith"), std::string::npos);
    // The spouse block's closing rule is the last line before the page end.
    const std::string tail = crlf("  Mother:") + crlf(kDouble) + "\f" + crlf();
    // With a shorter output the unsigned subtraction below would wrap round and substr would
    // throw, so the size is settled first.
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST(ExtendedGroupSheet, CodesPointingNowherePrintEmptyPersonsWithAllChildData) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) {
        for (int k = kOthr1; k <= kOthr4; ++k) s.field_labels[static_cast<std::size_t>(k)] = std::string(9, ' ');
        s.field_labels[kOthr5] = std::string(11, ' ');
    });
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    const int ann = f.person({.name = "Ann Smith", .sex = 'F'});
    // Ann fills both slots so that the second one holds a code to overwrite; as child 1 she
    // remains a valid person whose marriage link is then broken.
    const int m = f.marriage(john, mary, {ann, ann});
    // A record code is two characters, so child 2 sits two past kChildren. The code is not blank,
    // which keeps the slot from ending the list.
    f.marriage_record(m).set_code_at(MarriageRecord::kChildren + 2, encode_record_code(999));  // child 2 past the end
    f.person_record(ann).set_code_at(PersonRecord::kMarriages, encode_record_code(888));       // her marriage too
    // Mary's parents' marriage has neither husband nor wife.
    const int parents = f.marriage(0, 0);
    // This link leads to an existing marriage without partners, and the bytes expected are the
    // same bare parent labels as for a person with no link.
    f.person_record(mary).set_code_at(PersonRecord::kParentsMarriage, encode_record_code(parents));
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('E', 'B', ",,,,,,,,Y", "1{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string events = crlf("      Born: " + kBlankDate + place()) + crlf("      Died: " + kBlankDate + place());
    // A missing record keeps the fixed parts of its lines: the sex and name are blank, and five
    // blanks stand where the number would be. Child 2 has no marriage lines, since a blank person
    // has no marriage code to follow.
    const std::string expected =
        crlf(kTitle) + crlf("12-21-1988") + crlf(kDouble) + crlf(" Husband: John Smith  #    1") + crlf(kSingle) +
        crlf("    Born: " + kBlankDate + place()) + crlf("    Died: " + kBlankDate + place()) + crlf("  Father:") +
        crlf("  Mother:") + crlf(kDouble) + crlf("    Wife: Mary Jones  #    2") + crlf(" Married: " + kBlankDate + place()) +
        crlf(kSingle) + crlf("    Born: " + kBlankDate + place()) + crlf("    Died: " + kBlankDate + place()) +
        crlf("  Father:") + crlf("  Mother:") + crlf(kDouble) +
        // Ann's marriage record is missing: an empty marriage line and an empty spouse.
        crlf(" F  Child 1 Ann Smith  #    3") + events + crlf("   Married: " + kBlankDate + " in: " + std::string(40, ' ')) +
        crlf("    Spouse:   #     ") + crlf(kSingle) +
        // The second child's record is missing: a person of blanks.
        crlf("    Child 2   #     ") + events + crlf(kDouble) + "\f" + crlf();
    expect_bytes(disk_file(dir), expected);
}

}  // namespace
}  // namespace velmora::test
