// Walks that must end on damaged data: a chain of 22 persons where each has three marriages
// that all list the next person as their child. Every descendant walk lists that child once
// per parent (3^20 routes before); the relationship search ends at its level limit. And a
// lattice where each person is the child of three parents of one generation, whose search
// for someone who is not a descendant would run for ages (damaged_families.h), ends at Esc.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/descendants/list_test_support.h"
#include "tests/support/damaged_families.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

constexpr int kChain = 22;

std::string chain_name(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d Chain", k);
    return name;
}

// Persons 1 to 22; person k has three marriages without a spouse, each listing person k + 1.
void build_triple_chain(const std::string& dir) {
    FamilyBuilder f;
    for (int k = 1; k <= kChain; ++k) f.person({.name = chain_name(k)});
    for (int k = 1; k < kChain; ++k)
        for (int m = 0; m < 3; ++m) f.marriage(k, 0, {k + 1});
    f.write(dir);
}

// A failing write ends a runaway report after its first 64 KiB instead of filling the disk.
// The Alt-key file is there already, or its 35 records made at start-up would be the writes
// counted.
const std::vector<std::string> kWriteGuard = {"--fail-write", "2"};

void write_options_and_alt_keys(const std::string& dir, const std::function<void(OptionSettings&)>& change = {}) {
    write_options(dir, change);
    std::string alt_keys;
    for (int r = 1; r <= 35; ++r) alt_keys += pad("<", 40) + "*\r\n";
    write_file(dir + "/ALTKEYS.DT4", alt_keys);
}

std::string dots(int level) {
    std::string d;
    for (int l = 0; l < level; ++l) d += ".  ";
    return d;
}

// The list of the chain on disk without codes: persons at levels 0 to 20, each with its
// three marriages (no spouse to name), the later two under the first from its marriage
// column; the person at level 20 is followed by the too-many-levels line.
std::string chain_list() {
    std::string list = print_heading(chain_name(1), "", "", 1);
    for (int level = 0; level <= 20; ++level) {
        const std::string name = chain_name(level + 1);
        list += crlf(dots(level) + "* " + name + " m. ");
        for (int m = 2; m <= 3; ++m) list += crlf(dots(level + 1) + blanks(name.size()) + "m. ");
    }
    return list + crlf(blanks(30) + "TOO MANY LEVELS TO PRINT THEIR CHILDREN ") + "\f\r\n";
}

// A runaway file is not compared byte for byte (its diff would be gigantic).
void expect_file(const std::string& what, const std::string& actual, const std::string& expected) {
    ASSERT_LT(actual.size(), 2 * expected.size() + 1000) << what << ": the walk ran away";
    EXPECT_EQ(actual, expected) << what;
}

TEST(RunawayWalks, DescendantListOfTheTripleChainListsEachPersonOnce) {
    ScratchDir dir;
    write_options_and_alt_keys(dir.path());
    build_triple_chain(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,N,,"), kWriteGuard);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_file("list", disk_file(dir), chain_list());
}

// The related person at level 20 is found at once; each listed person is its ancestor (or
// itself), its relationship on the line after the first marriage, the second marriage's
// continuation starting with open groups.
TEST(RunawayWalks, RelationshipsToTheLastListedPersonOfTheTripleChain) {
    ScratchDir dir;
    write_options_and_alt_keys(dir.path(), [](OptionSettings& s) {
        s.CRw_o = 0;
        s.Bcksp = 0;
    });
    build_triple_chain(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,N,Y,21,"), kWriteGuard);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    ASSERT_NE(run.find("found relationship"), nullptr);
    std::string expected = print_heading(chain_name(1), chain_name(21), "", 1);
    for (int level = 0; level <= 20; ++level) {
        const std::string name = chain_name(level + 1);
        const int gap = 20 - level;
        std::string relationship = "(MYSELF)";
        if (gap > 0) {
            relationship = "(";
            for (int g = 0; g < gap - 2; ++g) relationship += "GREAT-";
            relationship += (gap >= 2 ? "GRAND" : "") + std::string("FATHER)");
        }
        expected += crlf(dots(level) + "* " + name + " m. ");
        expected += crlf(blanks(3 * level + 2) + relationship);
        std::string open_groups;
        for (int l = 0; l <= level; ++l) open_groups += "   ";
        expected += crlf(open_groups + blanks(name.size()) + "m. ");
        expected += crlf(dots(level + 1) + blanks(name.size()) + "m. ");
    }
    expected += crlf(blanks(30) + "TOO MANY LEVELS TO PRINT THEIR CHILDREN ") + "\f\r\n";
    expect_file("list", disk_file(dir), expected);
}

// Person 22 is at level 21, below the deepest level searched: the search ends at once with
// its failure, the level message and "Push Enter" each readable on a row of its own.
TEST(RunawayWalks, SearchBelowLevelTwentyEndsWithItsMessagesOnRowsOfTheirOwn) {
    ScratchDir dir;
    write_options_and_alt_keys(dir.path());
    build_triple_chain(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('D', "1", ",,,,Y,22,"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* failed = first_screen(run, [](const Screen& sc) {
        return sc.reason == "key" && sc.contains("did not find a relationship between them");
    });
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(13, 1, 80), pad("Searching for relationship between them.", 80));
    EXPECT_EQ(failed->text(14, 1, 80), pad("did not find a relationship between them", 80));
    EXPECT_EQ(failed->text(15, 1, 80), pad("problem xlevel too big", 80));
    EXPECT_EQ(failed->text(16, 1, 80), pad("Push Enter", 80));
    EXPECT_EQ(failed->row, 16);
    EXPECT_TRUE(run.last().contains("Choose a letter"));
}

// Each person of the chain down to level 20 (the starting person at level 1), once.
TEST(RunawayWalks, AlphaFileOfTheTripleChainHoldsEachDescendantOnce) {
    ScratchDir dir;
    write_options_and_alt_keys(dir.path());
    build_triple_chain(dir.path());
    const RigRun run =
        run_rig("print", dir.path(), menu_keys('P', 'N') + "2{Enter}n{Enter}1{Enter}y{Enter}{Enter}S{Enter}", kWriteGuard);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    std::string expected;
    for (int k = 1; k <= 20; ++k) {
        char record[64];
        std::snprintf(record, sizeof record, "%-41s%5d%11s\r\n", ("Chain, " + chain_name(k).substr(0, 3)).c_str(), k, "");
        expected += record;
    }
    expect_file("ALPHA1.DTA", read_file(dir.file("ALPHA1.DTA")), expected);
}

// The descendant sheets: the chosen person and six generations below, each sheet once.
TEST(RunawayWalks, DescendantGroupSheetsOfTheTripleChainPrintEachPersonOnce) {
    for (const char kind : {'G', 'E'}) {
        ScratchDir dir;
        write_options_and_alt_keys(dir.path());
        build_triple_chain(dir.path());
        const std::string keys = menu_keys('B', kind) + file_name_keys('B') + answer_keys(",,,,,,,,,") + "D{Enter}1{Enter}S{Enter}";
        const RigRun run = run_rig("print", dir.path(), keys, kWriteGuard);
        ASSERT_EQ(run.status, 0) << kind << run.stderr_text;
        const std::string out = disk_file(dir);
        std::vector<std::string> husbands;
        for (std::size_t at = out.find(" Husband: "); at != std::string::npos; at = out.find(" Husband: ", at + 1))
            husbands.push_back(out.substr(at + 10, 9));
        std::vector<std::string> expected;
        for (int k = 1; k <= 8; ++k) expected.push_back(chain_name(k));
        EXPECT_EQ(husbands, expected) << kind;
    }
}

// Fred is the child of Carl's first and second marriage (a step-parent's adoption) and of
// Dora's marriage (a cousin marriage): listed once under Carl, at the first marriage, and
// again under Dora.
TEST(RunawayWalks, AChildOfTwoMarriagesIsListedOnceUnderEachParent) {
    ScratchDir dir;
    write_options_and_alt_keys(dir.path());
    FamilyBuilder f;
    const int adam = f.person({.name = "Adam Root"});
    const int beth = f.person({.name = "Beth Wife", .sex = 'F'});
    const int carl = f.person({.name = "Carl Root"});
    const int dora = f.person({.name = "Dora Root", .sex = 'F'});
    const int erin = f.person({.name = "Erin Wife", .sex = 'F'});
    const int gus = f.person({.name = "Gus Man"});
    const int fred = f.person({.name = "Fred Root"});
    const int hope = f.person({.name = "Hope Wife", .sex = 'F'});
    const int ivan = f.person({.name = "Ivan Root"});
    f.marriage(adam, beth, {carl, dora});
    f.marriage(carl, erin, {fred});
    f.marriage(carl, hope, {fred, ivan});
    f.marriage(gus, dora, {fred});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,N,,"), kWriteGuard);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string expected = print_heading("Adam Root", "", "", 1) + crlf("* Adam Root m. Beth Wife ") +
                                 crlf(".  * Carl Root m. Erin Wife ") + crlf(".  .  " + blanks(9) + "m. Hope Wife ") +
                                 crlf(".  .  * Fred Root ") + crlf(".  .  * Ivan Root ") + crlf(".  * Dora Root m. Gus Man ") +
                                 crlf(".  .  * Fred Root ") + "\f\r\n";
    expect_file("list", disk_file(dir), expected);
}

TEST(RunawayWalks, EscEndsTheSearchForTheRelatedPerson) {
    ScratchDir dir;
    write_options(dir.path());
    const int stranger = write_lattice_family(dir.path());
    // Forty-nine persons searched, Esc at the fiftieth.
    const std::string keys = menu_keys('B', 'D') + file_name_keys('B') + "1{Enter}" +
                             answer_keys(",,,,,N,Y," + std::to_string(stranger)) + "{~50:Esc}S{Enter}";
    const RigRun run = run_rig("print", dir.path(), keys);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_NE(run.find("Searching for relationship between them."), nullptr);
    EXPECT_EQ(run.find("did not find a relationship between them"), nullptr);
    EXPECT_EQ(run.find("Are the above OK?"), nullptr);
    EXPECT_TRUE(run.last().contains("Choose a letter"));
    EXPECT_EQ(disk_file(dir), "");
}

}  // namespace
}  // namespace velmora::test
