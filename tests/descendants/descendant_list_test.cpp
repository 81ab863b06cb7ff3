// The descendant list end to end through the rig: the bytes on disk and on the printer for
// small families (three marriages under each printer option, wrapping, page breaks, the
// level-20 line, message lines, Esc), and the screen pages.
#include <gtest/gtest.h>

#include <vector>

#include "tests/descendants/list_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// The date expected in the heading when the sixth answer of a disk or printer run is left empty.
// Runs that answer N there expect a heading without a date.
const std::string kDate = "12-21-1988";

// Adam and Beth: Carl, Dora. Carl married three times: Erin (Fred), Gail, Hope (Ivan).
void build_three_generations(FamilyBuilder& f) {
    // Records are numbered in the order of these calls, Adam 1 to Ivan 9. The tests type the
    // numbers as text, such as 4 for Dora and 6 for Fred, so a new person belongs at the end.
    const int adam = f.person({.name = "Adam Root", .sex = 'M', .birth = "1 JAN 1900", .death = "2 FEB 1970"});
    const int beth = f.person({.name = "Beth Wife", .sex = 'F', .birth = "3 MAR 1902"});
    const int carl = f.person({.name = "Carl Root", .sex = 'M', .birth = "5 MAY 1926"});
    const int dora = f.person({.name = "Dora Root", .sex = 'F'});
    const int erin = f.person({.name = "Erin Wife", .sex = 'F'});
    const int fred = f.person({.name = "Fred Root", .sex = 'M'});
    const int gail = f.person({.name = "Gail Wife", .sex = 'F'});
    const int hope = f.person({.name = "Hope Wife", .sex = 'F'});
    const int ivan = f.person({.name = "Ivan Root", .sex = 'M'});
    f.marriage(adam, beth, {carl, dora}, {.date = "4 APR 1925"});
    f.marriage(carl, erin, {fred}, {.date = "6 JUN 1950"});
    // Gail's marriage has neither date nor children, so it prints as a bare "m." and her name. The
    // calls are in the order in which Carl's marriages are expected in the list.
    f.marriage(carl, gail);
    f.marriage(carl, hope, {ivan}, {.date = "1970"});
}

// Carl's later marriages start at his marriage column, 35.
const std::string kCarlMarriages23 = crlf(".  .  " + blanks(29) + "m. Gail Wife ") + crlf(".  .  " + blanks(29) + "m. (1970) Hope Wife ");

// The walk goes down before it goes across. All of Carl's marriages are printed before any of his
// children, then Fred and Ivan one level deeper, and only then his sister Dora. Each level adds
// one dot and two blanks in front.
TEST(DescendantList, ThreeGenerationsToDiskWithoutCodes) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    build_three_generations(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,,,"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string expected = print_heading("Adam Root", "", kDate, 1) +
                                 crlf("* Adam Root (1 JAN 1900) - (2 FEB 1970) m. (4 APR 1925) Beth Wife (3 MAR 1902) - ") +
                                 crlf(".  * Carl Root (5 MAY 1926) -      m. (6 JUN 1950) Erin Wife ") + kCarlMarriages23 +
                                 crlf(".  .  * Fred Root ") + crlf(".  .  * Ivan Root ") + crlf(".  * Dora Root ") + "\f\r\n";
    expect_bytes(disk_file(dir), expected);
}

// The relationship line of a person with three marriages is overprinted by the second
// marriage: after CR, after 50 backspaces, or (neither possible) it has a line of its own.
TEST(DescendantList, ThreeMarriagesWithRelationshipsUnderEachPrinterOption) {
    // after_relationship is what the printer gets between Carl's "(FATHER)" and his second
    // marriage. It is the one part of the expected text, apart from the way names are printed,
    // that differs between the cases.
    struct Case {
        const char* what;
        int bold_compressed, backspace, return_without_feed;
        std::string after_relationship;
    };
    // The first case sets both bold and carriage return, the second backspace alone, the third
    // none of them. Fifty backspaces are more than the 13 characters of "     (FATHER)", so they
    // reach back past its start.
    const Case cases[] = {
        {"bold names, carriage return", 1, 0, 1, "\r"},
        {"struck names, backspaces", 0, 1, 0, std::string(50, '\b')},
        {"plain names, line end", 0, 0, 0, "\r\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // The options go to the scratch directory before the rig starts, since the program under
        // test runs on that directory and shares no variables with the test.
        write_options(dir.path(), [&](OptionSettings& s) {
            s.Bo_cm = c.bold_compressed;
            s.Bcksp = c.backspace;
            s.CRw_o = c.return_without_feed;
        });
        FamilyBuilder f;
        build_three_generations(f);
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), list_keys('P', "1", ",,,,,,Y,6,"));
        ASSERT_EQ(run.status, 0) << c.what << run.stderr_text;
        // Bold is tested before backspace, so it wins if both are set. A struck name is sent,
        // followed by one backspace for each character, and sent again: "Carl Root" takes nine.
        // With neither option the name goes out once.
        auto name = [&](const std::string& n) {
            if (c.bold_compressed) return kBoldOn + n + kBoldOff;
            if (c.backspace) return n + std::string(n.size(), '\b') + n;
            return n;
        };
        // The relationships are seen from Fred, person 6. Ivan is a half-brother because he shares
        // Carl but has another mother. Each stands on the line below its person, indented 2
        // columns plus 3 for each level. Gail's line begins with six blanks where Hope's has dots,
        // in all three cases, even when nothing is overprinted.
        const std::string expected =
            kComp + print_heading("Adam Root", "Fred Root", kDate, 1) +
            crlf("* " + name("Adam Root") + " (1 JAN 1900) - (2 FEB 1970) m. (4 APR 1925) Beth Wife (3 MAR 1902) - ") +
            crlf("  (GRANDFATHER)") +
            crlf(".  * " + name("Carl Root") + " (5 MAY 1926) -      m. (6 JUN 1950) Erin Wife ") +
            "     (FATHER)" + c.after_relationship + crlf("      " + blanks(29) + "m. Gail Wife ") +
            crlf(".  .  " + blanks(29) + "m. (1970) Hope Wife ") +
            crlf(".  .  * " + name("Fred Root") + " ") + crlf("        (MYSELF)") +
            crlf(".  .  * " + name("Ivan Root") + " ") + crlf("        (HALF-BROTHER)") +
            crlf(".  * " + name("Dora Root") + " ") + crlf("     (AUNT)") + "\f\r\n";
        expect_bytes(printer_file(dir), expected) << c.what;
        // The request to set the paper is expected whatever the options are, before a byte is
        // compared to a page position.
        const Screen* paper = run.find("Set paper to top of form, then push <enter> ");
        EXPECT_NE(paper, nullptr) << c.what;
    }
}

// At 80 the spouse's name and dates each go to a line of their own, three past the
// marriage column; an answer below 80 gives 132, where only the dates do not fit.
TEST(DescendantList, WrapsSpousesAtTheLineLengthAndTakes132BelowEighty) {
    // lines holds the root's part of the list alone; the heading and the child's line are the same
    // for both lengths.
    struct Case {
        const char* length;
        std::string lines;
    };
    // This text is 81 characters long with its closing blank, and "m." follows 65 of them, so
    // wrapped parts are indented by 68. With the wife's name and a blank it reaches 120, which
    // fits in 132; her dates take 28 more and make 148, which does not.
    const std::string person = "* Maximilian Alexander Worthington (12 DEC 1850) - (30 NOV 1920) m. (1 JUN 1875) ";
    const Case cases[] = {
        {"80{Del}", crlf(person) + crlf(blanks(68) + "Wilhelmina Josephine Featherstonehaugh ") +
                   crlf(blanks(68) + "(1 JAN 1855) - (31 DEC 1930)")},
        {"40{Del}", crlf(person + "Wilhelmina Josephine Featherstonehaugh ") + crlf(blanks(68) + "(1 JAN 1855) - (31 DEC 1930)")},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        write_options(dir.path());
        FamilyBuilder f;
        const int max = f.person({.name = "Maximilian Alexander Worthington", .sex = 'M', .birth = "12 DEC 1850",
                                  .death = "30 NOV 1920"});
        const int wil = f.person({.name = "Wilhelmina Josephine Featherstonehaugh", .sex = 'F', .birth = "1 JAN 1855",
                                  .death = "31 DEC 1930"});
        const int kid = f.person({.name = "Kit Worthington", .sex = 'M'});
        f.marriage(max, wil, {kid}, {.date = "1 JUN 1875"});
        f.write(dir.path());
        // The line length is the fourth answer and N the sixth, which leaves the date out of the
        // heading.
        const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", std::string(",,,") + c.length + ",,N,,"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        const std::string expected = print_heading("Maximilian Alexander Worthington", "", "", 1) + c.lines +
                                     crlf(".  * Kit Worthington ") + "\f\r\n";
        expect_bytes(disk_file(dir), expected) << c.length;
    }
}

// Root with 20 + 10 children; the first child has 20 children, the second 10.
void build_wide_family(FamilyBuilder& f) {
    // Numbers below 10 get a leading zero, so that all names of one series have the same length
    // and match two_digits in the expected text.
    auto named = [&](const std::string& prefix, int n) {
        return f.person({.name = prefix + (n < 10 ? "0" : "") + std::to_string(n) + " Root", .sex = 'M'});
    };
    // Root has to be added first, because the tests ask for the descendants of person 1.
    const int root = f.person({.name = "Root", .sex = 'M'});
    const int w1 = f.person({.name = "W1", .sex = 'F'}), w2 = f.person({.name = "W2", .sex = 'F'});
    std::vector<int> first, second, g, h;
    // Children 1 to 20 belong to the first marriage and 21 to 30 to the second. The whole list has
    // 62 lines: Root, his second marriage, 30 children and 30 grandchildren. The page break tests
    // count on this number.
    for (int n = 1; n <= 30; ++n) (n <= 20 ? first : second).push_back(named("C", n));
    for (int n = 1; n <= 20; ++n) g.push_back(named("G", n));
    for (int n = 1; n <= 10; ++n) h.push_back(named("H", n));
    f.marriage(root, w1, first);
    f.marriage(root, w2, second);
    // S1 and S2 are added inside the calls, after all the children, so they take the last numbers
    // and shift nobody else's.
    f.marriage(first[0], f.person({.name = "S1", .sex = 'F'}), g);
    f.marriage(first[1], f.person({.name = "S2", .sex = 'F'}), h);
}

std::string two_digits(int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); }

// With the generation bar off, disk without codes breaks before the 58th line.
TEST(DescendantList, DiskWithoutCodesBreaksEvery57LinesWhenTheBarIsOff) {
    // The same family is listed with the generation bar off and on. With the bar on, all 62 lines
    // are expected under a single heading, so the break belongs to the other setting alone.
    for (int bar : {0, 1}) {
        ScratchDir dir;
        write_options(dir.path(), [&](OptionSettings& s) { s.ShoGN = bar; });
        FamilyBuilder f;
        build_wide_family(f);
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,N,,"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;

        // Seven characters, "* Root ", stand before the first "m.", and the second marriage is
        // brought to the same column by one dot, two blanks and four more.
        std::string expected = print_heading("Root", "", "", 1, bar == 1) + crlf("* Root m. W1 ") + crlf(".  " + blanks(4) + "m. W2 ");
        expected += crlf(".  * C01 Root m. S1 ");
        for (int n = 1; n <= 20; ++n) expected += crlf(".  .  * G" + two_digits(n) + " Root ");
        expected += crlf(".  * C02 Root m. S2 ");
        for (int n = 1; n <= 10; ++n) expected += crlf(".  .  * H" + two_digits(n) + " Root ");
        for (int n = 3; n <= 30; ++n) {
            if (n == 26 && bar == 0) expected += "\r\f" + print_heading("Root", "", "", 2, false);
            expected += crlf(".  * C" + two_digits(n) + " Root ");
        }
        expect_bytes(disk_file(dir), expected + "\f\r\n") << "bar " << bar;
    }
}

// On the printer 54 lines a page: the generation bar closes the page, CR and form feed,
// the pause for the next sheet, then compressed print and the next heading.
TEST(DescendantList, PrinterPagesEndWithTheBarAndWaitForTheNextSheet) {
    ScratchDir dir;
    // Pause makes the program stop between sheets, which puts a further question into the run.
    write_options(dir.path(), [](OptionSettings& s) { s.Pause = 1; });
    FamilyBuilder f;
    build_wide_family(f);
    f.write(dir.path());
    // The answers have one comma more than those of the one-page Esc run: the Enter that ends the
    // pause at the page change.
    const RigRun run = run_rig("print", dir.path(), list_keys('P', "1", ",,,,,N,,,"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    std::string expected = kComp + print_heading("Root", "", "", 1) + crlf("* Root m. W1 ") + crlf(".  " + blanks(4) + "m. W2 ");
    expected += crlf(".  * C01 Root m. S1 ");
    for (int n = 1; n <= 20; ++n) expected += crlf(".  .  * G" + two_digits(n) + " Root ");
    expected += crlf(".  * C02 Root m. S2 ");
    for (int n = 1; n <= 10; ++n) expected += crlf(".  .  * H" + two_digits(n) + " Root ");
    for (int n = 3; n <= 30; ++n) {
        if (n == 23) expected += "\r\n" + kBar + "\r\f" + kComp + print_heading("Root", "", "", 2);
        expected += crlf(".  * C" + two_digits(n) + " Root ");
    }
    expect_bytes(printer_file(dir), expected + "\f\r\n");
    const Screen* pause = run.find("Insert next page and push <enter> ");
    // The pointer must be valid before the text on it is read, hence ASSERT where the file
    // comparison uses a plain check.
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->text(23, 40, 34), "Insert next page and push <enter> ");
}

// On the screen 17 lines a page, names in bright white, "ENTER=more S=Stop " between
// pages; S there ends the list.
TEST(DescendantList, ScreenPagesOfSeventeenLinesUntilStopped) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    build_wide_family(f);
    f.write(dir.path());
    const std::string attrs = dir.file("attrs.txt");
    // Enter passes the first page and S stops at the second, so 34 of the 62 lines are seen. The
    // rig also writes the colours of its screens to the file named after --attrs.
    const RigRun run = run_rig("print", dir.path(), list_keys('D', "1", ",,,,,,,S"), {"--attrs", attrs});
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    std::vector<const Screen*> pages;  // the first wait at each page's prompt
    // A page may be recorded at more than one wait. The page number in row 1 is compared with that
    // of the last page kept, so a repeated screen is not counted. The pointers refer into
    // run.screens, which must not change afterwards.
    for (const Screen& s : run.screens)
        if (s.reason == "key" && s.text(24, 59, 18) == "ENTER=more S=Stop " &&
            (pages.empty() || s.text(1, 60, 10) != pages.back()->text(1, 60, 10)))
            pages.push_back(&s);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->text(1, 1, 30), "DESCENDANTS OF: Root          ");
    EXPECT_EQ(pages[0]->text(1, 60, 10), "   PAGE  1");
    EXPECT_EQ(pages[0]->text(3, 1, 14), "* Root m. W1  ");
    // The screen form has blanks where disk and printer have dots, so the second marriage starts
    // with seven blanks.
    EXPECT_EQ(pages[0]->text(4, 1, 14), "       m. W2  ");
    EXPECT_EQ(pages[0]->text(5, 1, 20), "  * C01 Root m. S1  ");
    EXPECT_EQ(pages[0]->text(19, 1, 16), "    * G14 Root  ");
    EXPECT_EQ(pages[0]->text(20, 1, 16), blanks(16));
    EXPECT_EQ(pages[1]->text(1, 60, 10), "   PAGE  2");
    EXPECT_EQ(pages[1]->text(3, 1, 16), "    * G15 Root  ");
    EXPECT_TRUE(run.last().contains("Choose a letter"));

    const std::vector<AttrScreen> colours = read_attr_screens(attrs);
    // Subtracting the start of run.screens turns the pointer back into an index. This works
    // because the attribute file is taken to hold one entry for each screen, in the same order;
    // the size is asserted before the index is used.
    const std::size_t first_page = static_cast<std::size_t>(pages[0] - run.screens.data());
    ASSERT_LT(first_page, colours.size());
    // An attribute is the background times 16 plus the foreground, so 1 and 15 give 0x1F. Column 3
    // is the R of Root and column 8 the m of the marriage.
    EXPECT_EQ(colours[first_page].attr(3, 3), 0x1F);  // the name: 15 on the form background 1
    EXPECT_EQ(colours[first_page].attr(3, 8), 0x17);  // the marriage: data colour 7
}

// P0 ... P19 in one line of descent; P19's children P20a (with a child) and P20b (none)
// are at level 20; P0's second child Q1 has Q2.
void build_twenty_levels(FamilyBuilder& f) {
    // P0 to P19 become persons 1 to 20, followed by P20a 21, P20b 22, P21 23, Q1 24 and Q2 25. The
    // search test asks for Q2 by that number.
    std::vector<int> chain;
    for (int k = 0; k <= 19; ++k) chain.push_back(f.person({.name = "P" + std::to_string(k), .sex = 'M'}));
    const int p20a = f.person({.name = "P20a", .sex = 'M'}), p20b = f.person({.name = "P20b", .sex = 'F'});
    const int p21 = f.person({.name = "P21", .sex = 'M'});
    const int q1 = f.person({.name = "Q1", .sex = 'M'}), q2 = f.person({.name = "Q2", .sex = 'F'});
    // A spouse of 0 means that none is recorded; such a marriage prints as "m. " with nothing
    // behind it. P1 comes before Q1, so the long line is walked first and the level limit is met
    // before the short branch.
    f.marriage(chain[0], 0, {chain[1], q1});
    // The loop joins P1 to P18 to their one child each. P0 and P19 have two children and get their
    // own calls.
    for (int k = 1; k < 19; ++k) f.marriage(chain[static_cast<std::size_t>(k)], 0, {chain[static_cast<std::size_t>(k) + 1]});
    f.marriage(chain[19], 0, {p20a, p20b});
    f.marriage(p20a, 0, {p21});
    f.marriage(q1, 0, {q2});
}

TEST(DescendantList, PersonsAtLevelTwentyAreFollowedByTheTooManyLevelsLine) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    build_twenty_levels(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,N,,"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // Builds the front of a line at a given level: three characters for each, so 60 at level 20.
    auto dots = [](int level) {
        std::string d;
        for (int l = 0; l < level; ++l) d += ".  ";
        return d;
    };
    const std::string too_many = crlf(blanks(30) + "TOO MANY LEVELS TO PRINT THEIR CHILDREN ");
    std::string expected = print_heading("P0", "", "", 1);
    for (int k = 0; k <= 19; ++k) expected += crlf(dots(k) + "* P" + std::to_string(k) + " m. ");
    // The line about too many levels follows P20b as well, although she has no children, so it
    // depends on the level and not on the family. P21 does not appear. The list then goes on with
    // Q1, so the limit ends one branch and not the printout.
    expected += crlf(dots(20) + "* P20a m. ") + too_many + crlf(dots(20) + "* P20b ") + too_many;
    expected += crlf(".  * Q1 m. ") + crlf(".  .  * Q2 ") + "\f\r\n";
    expect_bytes(disk_file(dir), expected);
}

TEST(DescendantList, SearchForTheRelatedPersonPassesOverLevelTwenty) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    build_twenty_levels(f);
    f.write(dir.path());
    // The answers Y and 25 name Q2 as the related person, and 1 is again the root.
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,N,Y,25,"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The search goes through P1's line before Q1's and reports the level limit on the way. That
    // the relationship is found afterwards shows that it does not give up there.
    EXPECT_NE(run.find("problem xlevel too big"), nullptr);
    const Screen* found = run.find("found relationship");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(17, 1, 17), "Are the above OK?");
    const std::string file = disk_file(dir);
    // The file is searched for pairs of lines, a person and the relationship below. Q2's father Q1
    // is a brother of P1, which makes P1 her uncle, P2 her first cousin and P3 the same, once
    // removed.
    EXPECT_NE(file.find(crlf("* P0 m. ") + crlf("  (GRANDFATHER)")), std::string::npos);
    EXPECT_NE(file.find(crlf(".  * P1 m. ") + crlf("     (UNCLE)")), std::string::npos);
    EXPECT_NE(file.find(crlf(".  .  * P2 m. ") + crlf("        (FIRST COUSIN)")), std::string::npos);
    EXPECT_NE(file.find(crlf(".  .  .  * P3 m. ") + crlf("           (FIRST COUSIN, ONCE REMOVED)")), std::string::npos);
    EXPECT_NE(file.find(crlf(".  .  * Q2 ") + crlf("        (MYSELF)")), std::string::npos);
}

TEST(DescendantList, MessageLinesAllOrOnlyStarred) {
    // mode is the fifth answer: A takes all message lines, the asterisk those that begin with one.
    // Starred text loses its asterisk and keeps 77 of its 78 columns, while a plain line keeps 78.
    // Lines from the named file are not padded.
    struct Case {
        const char* mode;
        std::string messages;
    };
    const std::string indent = blanks(30);
    const Case cases[] = {
        {"A", crlf(indent + pad("Starred line", 77)) + crlf(indent + pad("Plain line", 78)) + crlf(indent + "First note line") +
                  crlf(indent + "Second")},
        {"*", crlf(indent + pad("Starred line", 77))},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        write_options(dir.path());
        // The note file has to lie in the data directory, as the message gives its name without a
        // path. Its two lines appear in place of the "$$NOTE.TXT" message, which is not printed
        // itself.
        write_file(dir.file("NOTE.TXT"), "First note line\r\nSecond\r\n");
        FamilyBuilder f;
        const int adam = f.person({.name = "Adam Root", .sex = 'M'});
        const int beth = f.person({.name = "Beth Wife", .sex = 'F'});
        const int carl = f.person({.name = "Carl Root", .sex = 'M'});
        f.marriage(adam, beth, {carl});
        // The messages are expected in the order they are added here, between Adam's line and that
        // of his child.
        f.message(adam, "*Starred line");
        f.message(adam, "Plain line");
        f.message(adam, "$$NOTE.TXT");
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", std::string(",,,,") + c.mode + ",N,,"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        const std::string expected = print_heading("Adam Root", "", "", 1) + crlf("* Adam Root m. Beth Wife ") + c.messages +
                                     crlf(".  * Carl Root ") + "\f\r\n";
        expect_bytes(disk_file(dir), expected) << c.mode;
    }
}

TEST(DescendantList, EscOnThePrinterEndsWithTheInterruptionNote) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    build_three_generations(f);
    f.write(dir.path());
    std::string keys = list_keys('P', "1", ",,,,,N,,");
    // Esc goes behind the answers for the list and in front of the keys that leave the menu. This
    // relies on list_keys ending in exactly "S{Enter}"; a different ending would put it in the
    // wrong place.
    keys.insert(keys.size() - std::string("S{Enter}").size(), "{~Esc}");
    const RigRun run = run_rig("print", dir.path(), keys);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The list breaks off after Carl's third marriage and before his children, so the lines of a
    // person already begun are completed. The note ends with a form feed after its line end, where
    // a finished list has the form feed first.
    const std::string expected = kComp + print_heading("Adam Root", "", "", 1) +
                                 crlf("* Adam Root (1 JAN 1900) - (2 FEB 1970) m. (4 APR 1925) Beth Wife (3 MAR 1902) - ") +
                                 crlf(".  * Carl Root (5 MAY 1926) -      m. (6 JUN 1950) Erin Wife ") + kCarlMarriages23 +
                                 "\r\n- PRINTOUT INTERRUPTED -\r\n\f";
    expect_bytes(printer_file(dir), expected);
    EXPECT_TRUE(run.last().contains("Choose a letter"));
}

TEST(DescendantList, PersonWithoutMarriageAndRelatedPersonNotADescendant) {
    ScratchDir dir;
    write_options(dir.path());
    FamilyBuilder f;
    build_three_generations(f);
    f.write(dir.path());
    // Dora, person 4, has no marriage, so the program shows the message and returns to the menu
    // without the questions about the list. The keys are written out here because list_keys
    // supplies answers to those questions.
    const RigRun alone = run_rig("print", dir.path(), "{Enter}{F9}D{Enter}4{Enter}S{Enter}");
    ASSERT_EQ(alone.status, 0) << alone.stderr_text;
    const Screen* message = alone.find("This person has no children to print");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(1, 24, 9), "Dora Root");

    // Beth, person 2, is Adam's wife. The search runs through his descendants, so a spouse is not
    // found and the message has to say so.
    const RigRun stranger = run_rig("print", dir.path(), list_keys('D', "1", ",,,,Y,2,"));
    ASSERT_EQ(stranger.status, 0) << stranger.stderr_text;
    const Screen* failed = stranger.find("did not find a relationship between them");
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->contains("Push Enter"));
    EXPECT_TRUE(failed->contains("Searching for relationship between them."));
}

}  // namespace
}  // namespace velmora::test
