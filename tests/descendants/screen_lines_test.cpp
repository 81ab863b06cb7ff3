// The descendant list on the screen: no line reaches column 80 (a piece that does not fit
// goes on a continuation line, a name deep in the list is cut), and the rows a page uses are
// counted, so every page keeps its heading on row 1.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/descendants/list_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// D on the screen for person 1, the five questions and the confirmation at their defaults,
// Enter at each of `pages` page prompts, then S at the menu.
std::string screen_list_keys(int pages, const std::string& answers = ",,,,,") {
    std::string keys = menu_keys('D', 'D') + "1{Enter}" + answer_keys(answers);
    for (int p = 0; p < pages; ++p) keys += "{Enter}";
    return keys + "S{Enter}";
}

// The screens waiting at "ENTER=more S=Stop ".
std::vector<const Screen*> page_prompts(const RigRun& run) {
    std::vector<const Screen*> pages;
    for (const Screen& s : run.screens)
        if (s.reason == "key" && s.text(24, 59, 18) == "ENTER=more S=Stop ") pages.push_back(&s);
    return pages;
}

const std::string kHeading = pad("DESCENDANTS OF: " + pad("Adam Root", 40) + "      PAGE ", 80);

// A spouse with only a death date, whose dates would end in column 87: they go on a
// continuation line under the first marriage text (marriage column 12, plus 3).
TEST(ScreenLines, SpouseDatesThatDoNotFitGoOnAContinuationLine) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    const int adam = f.person({.name = "Adam Root"});
    const int beth = f.person({.name = "Bethany Wilhelmina Fairweather", .sex = 'F', .death = "BEF 31 DEC 1970"});
    const int carl = f.person({.name = "Carl Root"});
    f.marriage(adam, beth, {carl}, {.date = "4 APR 1925"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), screen_list_keys(1));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const auto pages = page_prompts(run);
    ASSERT_EQ(pages.size(), 1u);
    const Screen& page = *pages[0];
    EXPECT_EQ(page.text(1, 1, 70), pad("DESCENDANTS OF: " + pad("Adam Root", 40) + "   ", 59) + "   PAGE  1 ");
    EXPECT_EQ(page.text(3, 1, 80), pad("* Adam Root m. (4 APR 1925) Bethany Wilhelmina Fairweather ", 80));
    EXPECT_EQ(page.text(4, 1, 80), pad(blanks(15) + "(      ) - (BEF 31 DEC 1970)", 80));
    EXPECT_EQ(page.text(5, 1, 80), pad("  * Carl Root ", 80));
}

// Forty characters, the last one not a blank.
std::string child_name(int c) { return ("Child " + std::to_string(c + 10) + " Root Maximilian Augustus Fitzwilliam").substr(0, 40); }

// Sixteen children whose name and dates fill 83 columns: each takes two lines (its death
// date under its name), counted, so that a page holds the starting person and eight
// children and each page keeps its heading.
TEST(ScreenLines, PagesCountTheRowsTheirPersonsUse) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    const int adam = f.person({.name = "Adam Root"});
    std::vector<int> children;
    for (int c = 0; c < 16; ++c)
        children.push_back(f.person({.name = child_name(c), .birth = "ABT 12 DEC 1888", .death = "ABT 31 DEC 1950"}));
    f.marriage(adam, 0, children);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), screen_list_keys(2));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const auto pages = page_prompts(run);
    ASSERT_EQ(pages.size(), 2u);
    auto child_rows = [](int c) {
        return std::pair{pad("  * " + child_name(c) + " (ABT 12 DEC 1888) - ", 80), pad("    (ABT 31 DEC 1950) ", 80)};
    };
    for (int p = 0; p < 2; ++p) {
        const Screen& page = *pages[static_cast<std::size_t>(p)];
        EXPECT_EQ(page.text(1, 1, 80).substr(0, 70), kHeading.substr(0, 67) + " " + std::to_string(p + 1) + " ") << p;
        // Page 1: the starting person, then children 0-7; page 2: children 8-15.
        int row = 3;
        if (p == 0) {
            EXPECT_EQ(page.text(row++, 1, 80), pad("* Adam Root m. ", 80));
        }
        for (int c = 8 * p; c < 8 * p + 8; ++c) {
            const auto [first, second] = child_rows(c);
            EXPECT_EQ(page.text(row++, 1, 80), first) << p << " child " << c;
            EXPECT_EQ(page.text(row++, 1, 80), second) << p << " child " << c;
        }
    }
}

// Eight marriages, each spouse and the spouse's dates on rows of their own: 24 rows. The
// page breaks after the 21st, inside the person, so that the heading stays on the screen.
TEST(ScreenLines, APersonLongerThanThePageGoesOnOnTheNextPage) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    const int adam = f.person({.name = "Adam Root"});
    auto wife = [](int m) { return "Wife " + std::to_string(m) + " Of Adam With A Long Maiden Names"; };
    for (int m = 1; m <= 8; ++m)
        f.marriage(adam, f.person({.name = wife(m), .sex = 'F', .birth = "ABT 12 DEC 1888", .death = "ABT 31 DEC 1950"}));
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), screen_list_keys(2));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const auto pages = page_prompts(run);
    ASSERT_EQ(pages.size(), 2u);
    auto expect_marriage = [&](const Screen& page, int row, int m) {
        EXPECT_EQ(page.text(row, 1, 80), pad(m == 1 ? "* Adam Root m. " : blanks(12) + "m. ", 80)) << m;
        EXPECT_EQ(page.text(row + 1, 1, 80), pad(blanks(30) + wife(m) + " ", 80)) << m;
        EXPECT_EQ(page.text(row + 2, 1, 80), pad(blanks(15) + "(ABT 12 DEC 1888) - (ABT 31 DEC 1950)", 80)) << m;
    };
    EXPECT_EQ(pages[0]->text(1, 1, 16), "DESCENDANTS OF: ");
    for (int m = 1; m <= 7; ++m) expect_marriage(*pages[0], 3 * m, m);
    EXPECT_EQ(pages[1]->text(1, 1, 16), "DESCENDANTS OF: ");
    expect_marriage(*pages[1], 3, 8);
}

// Level 20, 40 blanks of indentation: "* " and the 40-character name pass column 79, so the
// name is cut there (its last three letters) and its marriage goes on a continuation line at column 31.
TEST(ScreenLines, ANameDeepInTheListIsCutAtTheLineEnd) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    std::vector<int> chain;
    for (int k = 0; k <= 20; ++k) chain.push_back(f.person({.name = "Generation " + std::to_string(k + 10) + " Of The Long Chain Of Names"}));
    for (int k = 0; k < 20; ++k) f.marriage(chain[static_cast<std::size_t>(k)], 0, {chain[static_cast<std::size_t>(k) + 1]});
    f.marriage(chain[20], 0);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), screen_list_keys(3));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* deepest = nullptr;
    for (const Screen* page : page_prompts(run)) {
        EXPECT_EQ(page->text(1, 1, 16), "DESCENDANTS OF: ");
        for (int r = 3; r <= 23; ++r)
            if (page->text(r, 1, 80).find("Generation 30") != std::string::npos) deepest = page;
    }
    ASSERT_NE(deepest, nullptr);
    int row = 3;
    while (deepest->text(row, 1, 80).find("Generation 30") == std::string::npos) ++row;
    EXPECT_EQ(deepest->text(row, 1, 80), pad(blanks(40) + "* " + "Generation 30 Of The Long Chain Of Na", 80));
    EXPECT_EQ(deepest->text(row + 1, 1, 80), pad(blanks(30) + "m. ", 80));
    EXPECT_EQ(deepest->text(row + 2, 1, 80), pad(blanks(30) + "TOO MANY LEVELS TO PRINT THEIR CHILDREN ", 80));
}

}  // namespace
}  // namespace velmora::test
