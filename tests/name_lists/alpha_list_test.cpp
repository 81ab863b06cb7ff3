// Names and numbers, option 3: ALPHA2.DTA printed line by line under its heading (a work
// record with its number and date apart), pages per device, and the message when the file
// is missing.
#include <gtest/gtest.h>

#include "tests/name_lists/name_list_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// Runs the print program in a scratch directory with a scripted key sequence and compares the disk
// file or the captured screens with the contents of ALPHA2.DTA. The tests write that file
// themselves, so no sorting takes place here: they check that its lines come out unchanged, break
// into pages and are looked up in the data path.
const std::string kHeading = "Name                                     Num   Birthdate";

// John Smith is in the family but in none of the expected output, because the list is taken from
// ALPHA2.DTA and not from the person records.
void write_family(const ScratchDir& dir) {
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "John Smith"});
    f.write(dir.path());
}

std::string sorted_line(int n) { return "Name" + std::to_string(n) + ", Ann"; }

TEST(AlphaList, DiskWithCodesPrintsWorkRecordsWithNumberAndDateApart) {
    ScratchDir dir;
    write_family(dir);
    // Work records of 57 characters (41 name, 5 number, 11 date), one with a byte 26 in its
    // date; a line one shorter, an empty one and a longer one; one Ctrl-Z ends the file.
    const std::string name41 = pad("Able, Ann", 41);
    write_file(dir.file("ALPHA2.DTA"), name41 + "  1234 NOV 1731 \r\n" +
                                           pad("Baker, Bo", 41) + "  1251\x1A MAY 1900\r\n" +
                                           name41 + "  12 4 NOV 1731\r\n"
                                           "\r\n"
                                           "Zeta, Zoe with a line longer than any work record of 57 characters\r\n"
                                           "\x1A");
    const RigRun run =
        run_rig("print", dir.path(), menu_keys('A', 'N') + "3{Enter}" + file_name_keys('A') + "{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), kReg + crlf(kHeading + "   12-21-1988") + crlf(" ") +
                                  crlf(name41 + "  123 4 NOV 1731 ") + crlf(pad("Baker, Bo", 41) + "  125 1\x1A MAY 1900") +
                                  crlf(name41 + "  12 4 NOV 1731") + crlf() +
                                  crlf("Zeta, Zoe with a line longer than any work record of 57 characters") + "\r\f");
    EXPECT_NE(run.find("Prepare printer - push enter to print ALPHA2.DTA"), nullptr);
}

TEST(AlphaList, ScreenShowsTwentyThreeLinesAPage) {
    ScratchDir dir;
    write_family(dir);
    std::string sorted;
    // Thirty lines make one full page of 23 and a rest of 7, so the keys hold one Enter for the
    // page prompt and one for the end.
    for (int n = 1; n <= 30; ++n) sorted += sorted_line(n) + "\r\n";
    write_file(dir.file("ALPHA2.DTA"), sorted);
    const RigRun run = run_rig("print", dir.path(), menu_keys('D', 'N') + "3{Enter}{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* first = first_screen(run, [](const Screen& s) { return s.contains("ENTER=more"); });
    ASSERT_NE(first, nullptr);
    // A page breaks once it holds more than 22 lines.
    EXPECT_EQ(first->text(23, 1, 12), pad(sorted_line(23), 12));
    EXPECT_FALSE(first->contains(sorted_line(24)));
    EXPECT_NE(run.find(sorted_line(30)), nullptr);
}

TEST(AlphaList, MissingFileIsNamedWithTheDataPath) {
    ScratchDir dir;
    write_family_in_data_path(dir);
    // A decoy outside DATA: a lookup that ignored the data path would find and print it, which the
    // last check rules out.
    write_file(dir.file("ALPHA2.DTA"), "not in the data path\r\n");
    const RigRun run = run_rig("print", dir.path(), menu_keys('D', 'N') + "3{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* shown = run.find("The file:  DATA\\ALPHA2.DTA does not exist.");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->beeps, 1);
    EXPECT_EQ(run.find("not in the data path"), nullptr);
}

}  // namespace
}  // namespace velmora::test
