// Gathering ancestors into chart lines and positions from a family written by the fixture
// builder, with a side that ends early, a damaged husband code, and generations 6 and 7.
#include <gtest/gtest.h>

#include "print/ancestors/ancestor_state.h"
#include "tests/ancestors/ancestor_test_support.h"
#include "tests/data/data_session.h"

namespace velmora::test {
namespace {

// Ann (1); Tom (2) and Eve (3); Tom's parents Sam (4, no parents recorded) and Joan (5);
// Joan's parents Abe (6) and Bea (7); Eve's parents Cal (8) and Dot (9); Dot's parents'
// marriage names a husband past the end of the person file and no wife.
FamilyBuilder family() {
    FamilyBuilder f;
    for (const char* name : {"Ann", "Tom", "Eve", "Sam", "Joan", "Abe", "Bea", "Cal", "Dot"}) f.person({.name = name});
    f.marriage(2, 3, {1});  // marriage 1
    f.marriage(4, 5, {2});  // 2
    f.marriage(6, 7, {5});  // 3
    f.marriage(8, 9, {3});  // 4
    const int damaged = f.marriage(0, 0, {9});  // 5
    f.marriage_record(damaged).set_code_at(MarriageRecord::kHusband, encode_record_code(500));
    return f;
}

TEST(AncestorGathering, FillsTheLinesOfFiveGenerationsAndTheFathersMarriages) {
    DataSession session(family(), "");
    collect_ancestors(1);
    // line: record (positions 1, 2, 3, 4, 5, 6, 7, 10, 11, 14, 15 and the unknown 8, 9)
    const std::map<int, int> expected = {{16, 1}, {8, 2}, {24, 3}, {4, 4}, {12, 5}, {20, 8}, {28, 9},
                                         {10, 6}, {14, 7}, {26, 500}, {30, 0}, {2, 0},  {6, 0}};
    for (const auto& [line, record] : expected) EXPECT_EQ(ancestor_slots[static_cast<std::size_t>(line)], record) << line;
    for (int line = 1; line <= 31; line += 2) EXPECT_EQ(ancestor_slots[static_cast<std::size_t>(line)], 0) << line;
    const std::map<int, int> marriages = {{8, 1}, {4, 2}, {10, 3}, {20, 4}, {26, 5}};
    for (int line = 1; line <= 31; ++line) {
        const auto it = marriages.find(line);
        EXPECT_EQ(ancestor_marriages[static_cast<std::size_t>(line)], it == marriages.end() ? 0 : it->second) << line;
    }
}

TEST(AncestorGathering, GenerationsSixAndSevenFollowThePositions) {
    FamilyBuilder f;
    // A straight father line of eight persons: person k + 1 is the father of person k.
    for (int k = 1; k <= 8; ++k) f.person({.name = "P" + std::to_string(k)});
    for (int k = 1; k < 8; ++k) f.marriage(k + 1, 0, {k});
    DataSession session(f, "");
    collect_ancestors(1);
    collect_generation_6();
    collect_generation_7();
    EXPECT_EQ(ancestor_slots[1], 5);     // line 1: position 16, generation 5
    EXPECT_EQ(ancestor_slots[32], 6);    // its father
    EXPECT_EQ(ancestor_slots[33], 0);
    EXPECT_EQ(ancestor_slots[64], 7);    // generation 7
    EXPECT_EQ(ancestor_slots[65], 0);
    EXPECT_EQ(ancestor_slots[127], 0);
}

TEST(AncestorCharts, AnAncestorOutsideThePersonFilePrintsBlankWithItsNumber) {
    ScratchDir dir;
    write_default_options(dir.path());
    family().write(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', 'A', ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::vector<std::string> rows = rows_of(disk_file(dir));
    // Line 26 (position 14): a blank name over its underscores, no lines, the number 500.
    expect_bytes(rows[50], at(70, blanks(30)) + "\r" + skeleton_row(26, true) + "\r");
    expect_bytes(rows[51], at(93, number(500)) + "\r" + skeleton_row(26, false) + "\r");
}

}  // namespace
}  // namespace velmora::test
