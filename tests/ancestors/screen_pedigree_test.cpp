// The ancestor display on the screen through the rig: where the tree's characters, names,
// numbers and dates stand, the birth-date rule of the great-grandparents, a second person
// and the way back to the menu.
#include <gtest/gtest.h>

#include "tests/ancestors/ancestor_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// Four generations: Ann (1), parents Tom (2) and Eve (3), Tom's parents Sam (4) and Joan (5),
// Sam's parents Abe (6, a birth date of 12 characters) and Bea (7, 13 characters).
void build_family(const std::string& dir) {
    FamilyBuilder f;
    const int ann = f.person({.name = "Ann Hale", .sex = 'F', .birth = "2 FEB 1950", .death = "9 SEP 2020"});
    const int tom = f.person({.name = "Tom Hale", .birth = "1 JAN 1920"});
    const int eve = f.person({.name = "Eve Ross", .sex = 'F', .death = "4 APR 1999"});
    const int sam = f.person({.name = "Sam Hale", .birth = "1890"});
    const int joan = f.person({.name = "Joan Pike", .sex = 'F', .birth = "1893"});
    const int abe = f.person({.name = "Abe Hale", .birth = "ABT DEC 1860", .death = "17 NOV 1931 Leeds"});
    const int bea = f.person({.name = "Bea Lund", .sex = 'F', .birth = "ca 1 DEC 1862", .death = "1940"});
    f.marriage(abe, bea, {sam});
    f.marriage(sam, joan, {tom});
    f.marriage(tom, eve, {ann});
    f.write(dir);
}

// The options and the family written into dir, then the display (menu letter A on the
// screen) run with `keys`.
RigRun run_display(const ScratchDir& dir, const std::string& keys) {
    write_default_options(dir.path());
    build_family(dir.path());
    return run_rig("print", dir.path(), menu_keys('D', 'A') + keys);
}

// The screen on which the program asks for the next person after drawing one.
const Screen& tree_screen(const RigRun& run, int nth) {
    int seen = 0;
    for (const Screen& s : run.screens)
        if (s.reason == "key" && s.row == 2 && s.col == 23 && s.text(3, 54, 1) == "┌" && ++seen == nth) return s;
    ADD_FAILURE() << "no tree screen " << nth;
    return run.last();
}

TEST(ScreenPedigree, ShowsFourGenerationsInTheTree) {
    ScratchDir dir;
    const RigRun run = run_display(dir, "1{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen& s = tree_screen(run, 1);

    struct Item {
        int row, col;
        std::string text;
    };
    const Item items[] = {
        // The chosen person and the parents: name, number on the run, born and died.
        {13, 3, "Ann Hale"}, {14, 2, "├──#    1──"}, {15, 3, "Born: 2 FEB 1950     "}, {16, 3, "Died: 9 SEP 2020 "},
        {7, 3, "Tom Hale"},  {8, 2, "┌──#    2──"},  {9, 3, "Born: 1 JAN 1920"},      {10, 3, "Died:" + blanks(20) + "│"},
        {19, 3, "Eve Ross"}, {20, 2, "└──#    3──"}, {22, 3, "Died: 4 APR 1999"},
        // Grandparents at column 29, their numbers at 31.
        {4, 29, "Sam Hale"}, {5, 28, "┌──#    4──"}, {6, 29, "Born: 1890"}, {10, 29, "Joan Pike"}, {11, 28, "└──#    5──"},
        {12, 29, "Born: 1893"},
        // Great-grandparents: the death date beside a birth date of 12 characters, none
        // beside one of 13; unknown ones leave the tree as it is.
        {2, 55, "Abe Hale"}, {3, 54, "┌──#    6──"}, {4, 55, "ABT DEC 1860  17 NOV 1931"}, {5, 55, "Bea Lund"},
        {6, 54, "└──#    7──"}, {7, 55, "ca 1 DEC 1862" + blanks(12)},
        {8, 55, blanks(25)}, {9, 54, "┌──"}, {24, 54, "└"},
    };
    for (const Item& item : items) {
        const int length = static_cast<int>(std::count_if(item.text.begin(), item.text.end(),
                                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        EXPECT_EQ(s.text(item.row, item.col, length), item.text) << "row " << item.row << " col " << item.col;
    }
    // The horizontal runs are 25 long.
    std::string run25;
    for (int k = 0; k < 25; ++k) run25 += "─";
    EXPECT_EQ(s.text(24, 55, 25), run25);
    EXPECT_EQ(s.text(24, 80, 1), " ");
}

TEST(ScreenPedigree, AsksAgainRedrawsForTheNextPersonAndReturnsOnAnEmptyAnswer) {
    ScratchDir dir;
    const RigRun run = run_display(dir, "1{Enter}3{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen& second = tree_screen(run, 2);
    EXPECT_EQ(second.text(13, 3, 8), "Eve Ross");
    // Eve has no parents recorded: the father's place is empty, its run unbroken.
    EXPECT_EQ(second.text(7, 3, 8), blanks(8));
    EXPECT_EQ(second.text(8, 2, 4), "┌───");
    EXPECT_TRUE(run.last().contains("A - Ancestors"));
}

TEST(ScreenPedigree, OutOfRangeNumberBeepsAndReturnsToTheMenu) {
    ScratchDir dir;
    const RigRun run = run_display(dir, "8{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.last().beeps, 1);
    EXPECT_EQ(run.find("INVALID NUMBER"), nullptr);
}

TEST(ScreenPedigree, NameSearchClearsTheTreeRowsAndFindsThePerson) {
    ScratchDir dir;
    const RigRun run = run_display(dir, "1{Enter}Eve Ross{Enter}{F1}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* offer = run.find("Push F1 if this is the correct person or F7 to abort search.");
    ASSERT_NE(offer, nullptr);
    // The tree was cleared for the candidate and the prompt, and row 2 right of the question.
    EXPECT_EQ(offer->text(13, 2, 78), blanks(78));
    EXPECT_EQ(offer->text(2, 55, 25), blanks(25));
    EXPECT_EQ(tree_screen(run, 2).text(13, 3, 8), "Eve Ross");
}

}  // namespace
}  // namespace velmora::test
