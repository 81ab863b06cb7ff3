// The tree chart's page buffer: each new page is blank however its last one was written
// (a page blanks only the columns written since it was blanked, and the first page starts
// from zeros).
#include <gtest/gtest.h>

#include <string>

#include "print/descendants/tree_chart.h"

namespace velmora::test {
namespace {

std::string line_text(const TreePage& page, int line) { return std::string(page.columns(line, 1, TreePage::kLineLength)); }

// Every line of the page, 0 to the overflow line, is blanks from column 1 to the last.
void expect_blank_page(const TreePage& page) {
    const std::string blanks(TreePage::kLineLength, ' ');
    for (int line = 0; line <= TreePage::kMaxLines; ++line) EXPECT_EQ(line_text(page, line), blanks) << "line " << line;
}

TEST(TreePage, FirstPageIsBlankToTheEnd) {
    TreePage page;
    page.start_page();
    expect_blank_page(page);
    EXPECT_EQ(page.n, 1);
}

TEST(TreePage, NextPageBlanksWhatTheLastWrote) {
    struct Case {
        const char* what;
        void (*write)(TreePage&);
    };
    const Case cases[] = {
        {"a name at the last cell, cut at the line end", [](TreePage& p) { p.write(5, 281, std::string(45, 'N')); }},
        {"a run of line characters", [](TreePage& p) { p.fill(1, 36, 81, '\xC4'); }},
        {"one character at the last column", [](TreePage& p) { p.put(66, TreePage::kLineLength, '\xB3'); }},
        {"the overflow line", [](TreePage& p) { p.put(TreePage::kMaxLines, 35, '\xB3'); }},
        {"a blank run behind a written column",
         [](TreePage& p) {
             p.put(3, 300, 'x');
             p.fill(3, 1, 40, ' ');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreePage page;
        page.start_page();
        c.write(page);
        page.n = 40;
        page.start_page();
        expect_blank_page(page);
        EXPECT_EQ(page.n, 1);
    }
}

TEST(TreePage, WrittenTextReadsBackInPlace) {
    TreePage page;
    page.start_page();
    page.write(2, 318, "Smith");
    page.fill(2, 310, 312, '-');
    page.put(2, 1, '|');
    EXPECT_EQ(page.columns(2, 309, 20), " ---     Smith");  // cut at column 322
    EXPECT_EQ(page.at(2, 1), '|');
    EXPECT_EQ(page.at(2, 2), ' ');
}

}  // namespace
}  // namespace velmora::test
