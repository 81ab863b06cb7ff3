// Names and numbers, option 2: the 59-byte records of ALPHA1.DTA for all names and for a
// person's descendants, and the split into ALPHA3.DTA to ALPHA7.DTA of a large file.
#include <gtest/gtest.h>

#include "tests/name_lists/name_list_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// One work record: the sort key in 41 columns, the code number, 11 characters of the birth
// date and CR LF.
std::string alpha_record(const std::string& key, int n, const std::string& birth = "") {
    // The widths add up to 41 + 5 + 11 + 2 = 59 bytes. A long date is cut, not rejected: "12
    // DECEMBER 1900" leaves "12 DECEMBER", while a short or empty one is filled to 11. The code
    // number must fit in five digits, since code5 subtracts its length from 5.
    return pad(key, 41) + code5(n) + pad(birth.substr(0, std::min<std::size_t>(birth.size(), 11)), 11) + "\r\n";
}

// After the option number, the Enters accept all names, pass the prompt where "c" would cancel,
// and acknowledge the sort notice; S then leaves the menu.
std::string prepare_all_keys() { return menu_keys('P', 'N') + "2{Enter}{Enter}{Enter}{Enter}S{Enter}"; }

TEST(AlphaFile, AllNamesSurnameFirstWithoutVacantRecords) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "John Smith", .birth = "12 DECEMBER 1900"});
    f.person({.name = "Not used"});
    f.person({.name = "Cornelius Brindlecombe Jr", .birth = "1850"});
    f.person({.name = "Ada"});
    f.person({.name = "Mary Ann van Dorn", .birth = "ABT 1 JAN 1800"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), prepare_all_keys());
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // Record 2 is vacant and yields no line, yet the later persons keep their own numbers 3, 4 and
    // 5. "Jr" stays at the end of the key, "van" moves behind the given names, and "ABT 1 JAN
    // 1800" is cut in mid-year after 11 characters.
    expect_bytes(read_file(dir.file("ALPHA1.DTA")), alpha_record("Smith, John", 1, "12 DECEMBER") +
                                                     alpha_record("Brindlecombe, Cornelius Jr", 3, "1850") +
                                                     alpha_record("Ada", 4) +
                                                     alpha_record("Dorn, Mary Ann van", 5, "ABT 1 JAN 1"));
    EXPECT_NE(run.find("Sort file before printing it (see documentation) - push enter "), nullptr);
    EXPECT_FALSE(exists(dir.file("ALPHA3.DTA")));
}

TEST(AlphaFile, CancelLeavesAnOldFileAlone) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "John Smith"});
    f.write(dir.path());
    // The content is deliberately no valid record, so truncating, rewriting or appending to the
    // file would each show up in the comparison below.
    write_file(dir.file("ALPHA1.DTA"), "old");
    const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'N') + "2{Enter}{Enter}c{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(read_file(dir.file("ALPHA1.DTA")), "old");
}

// Al and Bea have Cy and Di; Di and Gus have Hal, who marries her mother's brother Cy: each
// of the two is a descendant of Al and the other's spouse.
struct Cousins {
    int al, bea, cy, di, gus, hal;
};
// Al must be added first: the tests start the walk by typing person number 1. The order of the
// marriage calls and of the children in them also matters, because the expected records follow it.
Cousins build_cousins(FamilyBuilder& f) {
    Cousins c{};
    c.al = f.person({.name = "Al Root", .sex = 'M', .birth = "1800"});
    c.bea = f.person({.name = "Bea Wed", .sex = 'F'});
    c.cy = f.person({.name = "Cy Root", .sex = 'M'});
    c.di = f.person({.name = "Di Root", .sex = 'F'});
    c.gus = f.person({.name = "Gus Gale", .sex = 'M'});
    c.hal = f.person({.name = "Hal Gale", .sex = 'F'});
    f.marriage(c.al, c.bea, {c.cy, c.di});
    f.marriage(c.gus, c.di, {c.hal});
    f.marriage(c.cy, c.hal);
    return c;
}

// The start argument brings its own {Enter}, because a name search ends in {F1} instead; the
// spouses answer is a bare letter, and the first {Enter} after it submits it.
std::string descendants_keys(const std::string& start, const std::string& spouses) {
    return menu_keys('P', 'N') + "2{Enter}n{Enter}" + start + spouses + "{Enter}{Enter}S{Enter}";
}

TEST(AlphaFile, DescendantsWithSpousesWriteASpouseWhoIsAlsoADescendantTwice) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const Cousins c = build_cousins(f);
    f.write(dir.path());
    // Six persons give eight records. Cy comes third as Al's child and is followed by Hal as his
    // wife; Hal comes again as Di's child, followed by Cy as her husband. Meeting a spouse does
    // not start a walk through that spouse's own descendants.
    const RigRun run = run_rig("print", dir.path(), descendants_keys("1{Enter}", "y"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // Each person, then each marriage's spouse right after that marriage, then the children.
    EXPECT_EQ(read_file(dir.file("ALPHA1.DTA")),
              alpha_record("Root, Al", c.al, "1800") + alpha_record("Wed, Bea", c.bea) + alpha_record("Root, Cy", c.cy) +
                  alpha_record("Gale, Hal", c.hal) + alpha_record("Root, Di", c.di) + alpha_record("Gale, Gus", c.gus) +
                  alpha_record("Gale, Hal", c.hal) + alpha_record("Root, Cy", c.cy));
}

TEST(AlphaFile, DescendantsWithoutSpousesByName) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const Cousins c = build_cousins(f);
    f.write(dir.path());
    // The name search offers Al Root first; F1 takes him.
    const RigRun run = run_rig("print", dir.path(), descendants_keys("Al Root{Enter}{F1}", "n"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // With spouses left out, Bea and Gus vanish and the doubles go too: Cy is listed only under
    // Al, and Hal only under Di.
    expect_bytes(read_file(dir.file("ALPHA1.DTA")), alpha_record("Root, Al", c.al, "1800") + alpha_record("Root, Cy", c.cy) +
                                                     alpha_record("Root, Di", c.di) + alpha_record("Gale, Hal", c.hal));
}

TEST(AlphaFile, DescendantsOfAPersonWithoutMarriageOrOfABadNumberWriteNothing) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_cousins(f);
    const int single = f.person({.name = "Sol Alone"});
    f.write(dir.path());
    // No spouse answer is typed here, as the refusal comes straight after the number; a further
    // question would swallow the S meant for the menu.
    RigRun run = run_rig("print", dir.path(), menu_keys('P', 'N') + "2{Enter}n{Enter}" + std::to_string(single) + "{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_NE(run.find("This person has no spouse or children to print"), nullptr);
    // The family has seven persons, so 99 is past the last record.
    run = run_rig("print", dir.path(), menu_keys('P', 'N') + "2{Enter}n{Enter}99{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_NE(run.find("INVALID NUMBER"), nullptr);
    // Both runs share the directory, so this one check at the end covers them both.
    EXPECT_FALSE(exists(dir.file("ALPHA1.DTA")));
}

TEST(AlphaFile, DescendantWalkStopsAtTheTwentiethLevel) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    // A line of 22 generations, each an only child.
    std::vector<int> line;
    // Persons are numbered in the order they are added, so generation g is also person g; the
    // expected records rely on that.
    for (int g = 1; g <= 22; ++g) line.push_back(f.person({.name = "Gen" + std::to_string(g) + " Line", .sex = 'M'}));
    // The 0 leaves the spouse slot empty. The 21 marriages link each generation to the next, and
    // the last one has none.
    for (int g = 0; g + 1 < 22; ++g) f.marriage(line[static_cast<std::size_t>(g)], 0, {line[static_cast<std::size_t>(g) + 1]});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), descendants_keys("1{Enter}", "n"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    std::string expected;
    // The starting person counts as level 1, so Gen20 is the last one written, and Gen21 and Gen22
    // are left out although they are linked.
    for (int g = 1; g <= 20; ++g) expected += alpha_record("Line, Gen" + std::to_string(g), g);
    expect_bytes(read_file(dir.file("ALPHA1.DTA")), expected);
}

// Names whose sort keys begin with each kind of first character, and the split file each
// belongs to: digits and capitals below F in 3, small letters by their capital, S in 6.
struct Initial {
    const char* name;
    const char* key;
    int file;
};
// Neighbouring entries sit on both sides of each boundary: earl and Fox (3 and 4), jones and Kane
// (4 and 5), nash and Owen (5 and 6), stone and Tate (6 and 7). The lower-case ones would land in
// the wrong file if raw character codes were compared.
constexpr Initial kInitials[] = {
    {"Ann Able", "Able, Ann", 3},   {"Ann 1st", "1st, Ann", 3},    {"Ann earl", "earl, Ann", 3},
    {"Ann Fox", "Fox, Ann", 4},     {"Ann jones", "jones, Ann", 4}, {"Ann Kane", "Kane, Ann", 5},
    {"Ann nash", "nash, Ann", 5},   {"Ann Owen", "Owen, Ann", 6},   {"Ann stone", "stone, Ann", 6},
    {"Ann Tate", "Tate, Ann", 7},   {"Ann zeta", "zeta, Ann", 7},
};
constexpr int kInitialCount = static_cast<int>(std::size(kInitials));

void build_initials(FamilyBuilder& f, int persons) {
    // The names repeat in a cycle of 11, starting at index 1 for person 1 ("Ann 1st"); "Ann Able"
    // first appears as person 11. The split test repeats this formula to build its expectation, so
    // the two must change together.
    for (int n = 1; n <= persons; ++n) f.person({.name = kInitials[n % kInitialCount].name});
}

TEST(AlphaFile, SplitAt1085RecordsByInitial) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_initials(f, 1085);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), prepare_all_keys());
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    std::string alpha1;
    // Indexed directly by the digit in the file name, so slots 0 to 2 stay empty and 7 is the
    // highest in use.
    std::string split[8];
    for (int n = 1; n <= 1085; ++n) {
        const Initial& i = kInitials[n % kInitialCount];
        alpha1 += alpha_record(i.key, n);
        // Each record is added to both strings: the split copies records, leaving ALPHA1.DTA
        // complete, and keeps them in number order within each file.
        split[i.file] += alpha_record(i.key, n);
    }
    EXPECT_EQ(read_file(dir.file("ALPHA1.DTA")).size(), 1085u * 59);
    expect_bytes(read_file(dir.file("ALPHA1.DTA")), alpha1);
    for (int k = 3; k <= 7; ++k) expect_bytes(read_file(dir.file("ALPHA" + std::to_string(k) + ".DTA")), split[k]) << k;
    EXPECT_NE(run.find("The file is too large to sort as one file, so it will be split.  Please wait."), nullptr);
    EXPECT_NE(run.find("Sort file before printing it (use SORTBIG.BAT ) - push enter "), nullptr);
}

// One record below the split: 1084 records make 63956 bytes and stay whole, while 1085 make 64015
// and are split. The two tests together pin the limit.
TEST(AlphaFile, NoSplitAt1084Records) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_initials(f, 1084);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), prepare_all_keys());
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(read_file(dir.file("ALPHA1.DTA")).size(), 1084u * 59);
    for (int k = 3; k <= 7; ++k) EXPECT_FALSE(exists(dir.file("ALPHA" + std::to_string(k) + ".DTA"))) << k;
}

TEST(AlphaFile, WorkFilesLieInTheDataPath) {
    ScratchDir dir;
    write_family_in_data_path(dir);
    const RigRun run = run_rig("print", dir.path(), prepare_all_keys());
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The key sequence is the same as without a data path; only the place of the file differs.
    expect_bytes(read_file(dir.file("DATA/ALPHA1.DTA")), alpha_record("Smith, John", 1));
}

}  // namespace
}  // namespace velmora::test
