// The descendant tree chart end to end through the rig: the lines between parent and
// children, strips of each print size and their rebuilds, sideways dot graphics, the screen
// window and its arrow keys, and the ways out (no spouse, Q, Esc).
#include <gtest/gtest.h>

#include <map>

#include "common/options/options.h"
#include "tests/support/report_helpers.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// The default line characters of the options.
const char H = '\xC4', V = '\xB3', C = '\xC0', R = '\xC3', D = '\xC2';

std::string run_of(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

// Start, the device, T, the file name for disk, person 1, then `answers` (name length and
// what follows), then S to stop.
std::string tree_keys(char device, const std::string& answers) {
    return menu_keys(device, 'T') + file_name_keys(device) + "1{Enter}" + answers + "S{Enter}";
}

// Person 1 and a wife with the given children (names), each child unmarried.
void write_children(const ScratchDir& dir, const std::vector<std::string>& names) {
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    std::vector<int> kids;
    for (const std::string& name : names) kids.push_back(f.person({.name = name}));
    f.marriage(john, mary, kids);
    f.write(dir.path());
}

TEST(TreeChart, ChildrenHangOffTheParentsLine) {
    const std::string ann = pad("Ann Smith", 40), bob = pad("Bob Smith", 40), cid = pad("Cid Smith", 40);
    const struct {
        const char* what;
        std::vector<std::string> children;
        std::string name_length;
        std::vector<std::string> lines;
    } cases[] = {
        // One child: the parent's line runs straight into the child; the spacer line follows.
        {"one child", {"Ann Smith"}, "{Enter}", {"John Smith" + run_of(H, 30) + ann, blanks(80)}},
        // Three children: a branch down on the parent's line, a branch right at the second,
        // a corner at the third, then the spacer line.
        {"three children",
         {"Ann Smith", "Bob Smith", "Cid Smith"},
         "{Enter}",
         {"John Smith" + run_of(H, 24) + D + run_of(H, 5) + ann, blanks(34) + R + run_of(H, 5) + bob,
          blanks(34) + C + run_of(H, 5) + cid, blanks(80)}},
        // Names shortened to 25 in cells of 26, printed 78 wide: the surname kept whole.
        {"short names",
         {"Bartholomew Jeremiah Fitzwilliam Smith", "Bob Smith"},
         "25{Enter}",
         {"John Smith" + run_of(H, 10) + D + run_of(H, 5) + pad("Bartholomew Smith", 52),
          blanks(20) + C + run_of(H, 5) + pad("Bob Smith", 52), blanks(78)}},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        write_children(dir, c.children);
        const RigRun run = run_rig("print", dir.path(), tree_keys('B', c.name_length));
        ASSERT_EQ(run.status, 0) << c.what << run.stderr_text;
        expect_bytes(disk_file(dir), crlf_lines(c.lines) + "\f") << c.what;
    }
}

TEST(TreeChart, BlankLineCharactersStillJoinAtTheConnectorColumn) {
    // The horizontal line set to blanks: the branches are still put where the blanks meet
    // the sibling line, in columns nothing else was written to.
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) {
        s.Horz = ' ';
        s.Vert = '|';
        s.Cor = 'L';
        s.Right = '+';
        s.Down = 'T';
    });
    write_children(dir, {"Ann Smith", "Bob Smith", "Cid Smith"});
    const RigRun run = run_rig("print", dir.path(), tree_keys('B', "{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), crlf_lines({"John Smith" + blanks(24) + "T" + blanks(5) + pad("Ann Smith", 40),
                                             blanks(34) + "+" + blanks(5) + pad("Bob Smith", 40),
                                             blanks(34) + "L" + blanks(5) + pad("Cid Smith", 40), blanks(80)}) +
                                     "\f");
}

TEST(TreeChart, WaysOutOfTheChart) {
    const std::string ann = pad("Ann Smith", 40), bob = pad("Bob Smith", 40);
    const std::string line1 = "John Smith" + run_of(H, 24) + D + run_of(H, 5) + ann;
    const struct {
        const char* what;
        std::vector<std::string> children;  // none: John Smith has no marriage
        std::string keys;
        std::string printed;
        std::string shown;  // on the screen of a wait
    } cases[] = {
        {"no spouse", {}, "", "", "This person has no spouse or children to print"},
        {"quit at the style question", {"Ann Smith", "Bob Smith"}, "{Enter}Q{Enter}", "", ""},
        // Esc polled after the first printed line: the note ends the printed page.
        {"Esc while printing", {"Ann Smith", "Bob Smith"}, "{Enter}R{Enter}N{Enter}{~Esc}",
         kReg + crlf(line1) + crlf() + crlf("- PRINTOUT INTERRUPTED -") + "\f", ""},
        // Esc while the page is laid out: only the note.
        {"Esc while laying out", {"Ann Smith", "Bob Smith"}, "{Enter}{~Esc}", crlf() + crlf("- PRINTOUT INTERRUPTED -") + "\f", ""},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        if (c.children.empty()) {
            FamilyBuilder f;
            f.person({.name = "John Smith"});
            f.write(dir.path());
        } else {
            write_children(dir, c.children);
        }
        const RigRun run = run_rig("print", dir.path(), tree_keys('P', c.keys));
        ASSERT_EQ(run.status, 0) << c.what << run.stderr_text;
        expect_bytes(exists(dir.file("LPT1.PRN")) ? printer_file(dir) : "", c.printed) << c.what;
        const bool shown =
            c.shown.empty() || find_screen(run, [&](const Screen& sc) { return sc.reason == "wait" && shows(sc, c.shown); });
        EXPECT_TRUE(shown) << c.what;
        EXPECT_TRUE(run.last().contains("Print routines")) << c.what;  // back at the menu
    }
}

TEST(TreeChart, EscInTheScreenWindowReturnsToTheMenu) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_children(dir, {"Ann Smith", "Bob Smith"});
    const RigRun run = run_rig("print", dir.path(), tree_keys('D', "{Enter}{Esc}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_TRUE(run.last().contains("Print routines"));
}

TEST(TreeChart, PersonWhoIsTheirOwnChildIsDrawnWithoutDescendants) {
    // Damaged data: John is listed as his own child. He is drawn there once, and the chart
    // goes on with Ann instead of repeating John down to the eighth generation.
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int mary = f.person({.name = "Mary Jones", .sex = 'F'});
    const int ann = f.person({.name = "Ann Smith"});
    f.marriage(john, mary, {ann});
    f.set_child_slot(1, 1, john);
    f.set_child_slot(1, 2, ann);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), tree_keys('B', "{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), crlf_lines({"John Smith" + run_of(H, 24) + D + run_of(H, 5) + pad("John Smith", 40),
                                        blanks(34) + C + run_of(H, 5) + pad("Ann Smith", 40), blanks(80)}) +
                                  "\f");
}

// A line of generations 1 to `count`, each with a wife and one child; generation 2 has a
// second child. A ninth generation is not drawn.
void write_generations(const ScratchDir& dir, int count) {
    FamilyBuilder f;
    int parent = f.person({.name = "Generation 1 of the Long Names"});
    for (int g = 2; g <= count; ++g) {
        const int wife = f.person({.name = "Wife Number " + std::to_string(g - 1), .sex = 'F'});
        const int child = f.person({.name = "Generation " + std::to_string(g) + " of the Long Names"});
        std::vector<int> kids{child};
        if (g == 3) kids.push_back(f.person({.name = "Brother of Generation 3 Branch"}));
        f.marriage(parent, wife, kids);
        parent = child;
    }
    f.write(dir.path());
}

std::string generation(int g) { return "Generation " + std::to_string(g) + " of the Long Names"; }

// The chart of write_generations as laid out in 322 columns: the names in cells of 40,
// lines to the next cell, generation 3's brother below it on line 3, the branch down at
// the connector column 75 of level 3 and the spacer lines.
std::vector<std::string> generation_lines(int depth) {
    std::string first;
    for (int g = 1; g <= depth; ++g) first += generation(g) + (g < depth ? run_of(H, 10) : "");
    first.resize(322, ' ');
    first[74] = D;
    std::string brother = blanks(74) + C + run_of(H, 5) + "Brother of Generation 3 Branch";
    return {first, pad(blanks(74) + V, 322), pad(brother, 322), blanks(322)};
}

std::string strip(const std::vector<std::string>& lines, int first_col, int width) {
    std::string bytes;
    for (const std::string& line : lines) bytes += crlf(line.substr(static_cast<std::size_t>(first_col - 1), static_cast<std::size_t>(width)));
    return bytes;
}

TEST(TreeChart, WideChartsPrintInStrips) {
    const auto eight = generation_lines(8);
    const auto six = generation_lines(6);
    const std::string load = "{Enter}";  // Enter at "Load next page and push <enter> "
    const struct {
        const char* what;
        int depth, pause;
        std::string keys;
        std::string bytes;
    } cases[] = {
        // Normal without pause: each strip of 80 is laid out again from the data files.
        {"normal", 8, 0, "{Enter}R{Enter}N{Enter}",
         kReg + strip(eight, 1, 80) + "\f" + strip(eight, 81, 80) + "\f" + strip(eight, 161, 80) + "\f" +
             strip(eight, 241, 80) + "\f"},
        // Compressed with pause: strips of 120 on their own sheets, the third only when the
        // seventh or eighth generation is drawn; it ends where the 322 columns end.
        {"compressed, pause, 8 generations", 8, 1, "{Enter}R{Enter}C{Enter}" + load + load,
         kReg + kComp + strip(eight, 1, 120) + "\f" + strip(eight, 121, 120) + "\f" + strip(eight, 241, 82) + "\f"},
        {"compressed, pause, 6 generations", 6, 1, "{Enter}R{Enter}C{Enter}" + load,
         kReg + kComp + strip(six, 1, 120) + "\f" + strip(six, 121, 120) + "\f"},
        // Wide: 200 columns, the compressed codes again before the next strip's page.
        {"wide", 8, 0, "{Enter}R{Enter}W{Enter}",
         kReg + kComp + strip(eight, 1, 200) + "\f" + kComp + strip(eight, 201, 122) + "\f"},
        {"wide, pause", 8, 1, "{Enter}R{Enter}W{Enter}",
         kReg + kComp + strip(eight, 1, 200) + "\f" + kComp + strip(eight, 201, 122) + "\f"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_options(dir.path(), [&](OptionSettings& s) { s.Pause = c.pause; });
        write_generations(dir, c.depth == 8 ? 9 : c.depth);
        const RigRun run = run_rig("print", dir.path(), tree_keys('P', c.keys));
        ASSERT_EQ(run.status, 0) << c.what << run.stderr_text;
        expect_bytes(printer_file(dir), c.bytes) << c.what;
    }
}

TEST(TreeChart, EachFurtherStripIsLaidOutAgain) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_generations(dir, 9);
    const RigRun run = run_rig("print", dir.path(), tree_keys('P', "{Enter}R{Enter}N{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The screen as the chart ends: each layout shows an empty line, "Loading print array",
    // a progress line for each of the 9 persons drawn, "-preparing lines-" and, on the pages
    // after the first, "-Printing-". Rows 11 to 23 hold the fourth layout, row 10 the end
    // of the third.
    const Screen* end = find_screen(run, [](const Screen& sc) { return sc.reason == "clear" && shows(sc, "-Printing-"); });
    ASSERT_NE(end, nullptr);
    const auto row = [&](int r) { return end->text(r, 1, 80); };
    EXPECT_EQ(row(10), pad("-Printing-", 80));
    EXPECT_EQ(row(11), blanks(80));
    EXPECT_EQ(row(12), pad("Loading print array", 80));
    EXPECT_EQ(row(13), pad(generation(1), 40) + "  " + pad(" 1 ", 14) + pad(" 1 ", 24));
    EXPECT_EQ(row(20), pad(generation(8), 40) + "  " + pad(" 1 ", 14) + pad(" 281 ", 24));
    EXPECT_EQ(row(21), pad("Brother of Generation 3 Branch", 40) + "  " + pad(" 3 ", 14) + pad(" 81 ", 24));
    EXPECT_EQ(row(22), pad("-preparing lines-", 80));
    EXPECT_EQ(row(23), pad("-Printing-", 80));
    EXPECT_EQ(row(24), blanks(80));
}

TEST(TreeChart, PausedStripsWaitForTheNextSheet) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.Pause = 1; });
    write_generations(dir, 9);
    const RigRun run = run_rig("print", dir.path(), tree_keys('P', "{Enter}R{Enter}N{Enter}{Enter}{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    int pauses = 0;
    for (const Screen& screen : run.screens)
        if (screen.reason == "key" && screen.text(23, 40, 32) == "Load next page and push <enter> ") ++pauses;
    EXPECT_EQ(pauses, 3);  // before strips 1, 2 and 3 of the normal width
    const auto lines = generation_lines(8);
    expect_bytes(printer_file(dir), kReg + strip(lines, 1, 80) + "\f" + strip(lines, 81, 80) + "\f" + strip(lines, 161, 80) +
                                     "\f" + strip(lines, 241, 80) + "\f");
}

// Person 1 with three sons, the first two with 30 children from two marriages (20 and 10),
// the third with `youngest_kids`: with 30, 93 chart lines, so the first page is full at 66
// lines and the second holds 27; with 3, exactly 66.
void write_big_family(const ScratchDir& dir, int youngest_kids = 30) {
    FamilyBuilder f;
    const int adam = f.person({.name = "Adam Root"});
    std::vector<int> sons;
    for (int s = 1; s <= 3; ++s) sons.push_back(f.person({.name = "Son" + std::to_string(s) + " Root"}));
    f.marriage(adam, f.person({.name = "Eve Root", .sex = 'F'}), sons);
    for (int s = 1; s <= 3; ++s) {
        std::vector<int> kids;
        const int count = s == 3 ? youngest_kids : 30;
        for (int k = 1; k <= count; ++k) kids.push_back(f.person({.name = "Kid " + std::to_string(100 * s + k)}));
        const auto split = kids.begin() + std::min(count, 20);
        f.marriage(sons[static_cast<std::size_t>(s - 1)], f.person({.name = "First Wife", .sex = 'F'}),
                   std::vector<int>(kids.begin(), split));
        if (split != kids.end())
            f.marriage(sons[static_cast<std::size_t>(s - 1)], f.person({.name = "Second Wife", .sex = 'F'}),
                       std::vector<int>(split, kids.end()));
    }
    f.write(dir.path());
}

// Glyph bytes of a pass, with their three spacing bytes.
std::string glyph(std::initializer_list<int> bytes, int spacing) {
    std::string g;
    for (int b : bytes) g.push_back(static_cast<char>(b));
    return g + std::string(3, static_cast<char>(spacing));
}
const std::string kBlankGlyph = std::string(14, '\0');
const std::string kVertical = glyph({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 8);
const std::string kCorner = glyph({0, 0, 0, 0, 0, 15, 8, 8, 8, 8, 8}, 8);
const std::string kRightBranch = glyph({8, 8, 8, 8, 8, 15, 8, 8, 8, 8, 8}, 8);
const std::string kDownBranch = glyph({8, 8, 8, 8, 8, 255, 0, 0, 0, 0, 0}, 0);
const std::string kLetterA = glyph({0, 0, 17, 17, 17, 31, 17, 17, 17, 10, 4}, 0);

std::string repeat_text(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// The passes of one sideways page: each a bare line end (a blank column) or the graphics
// command with its glyphs, taken apart by the count bytes it gives.
struct SidewaysPage {
    std::string header, count;
    std::vector<std::string> passes;  // glyph bytes of each column; empty for a blank one
};

SidewaysPage take_page(const std::string& bytes, std::size_t& at, int columns) {
    SidewaysPage page;
    page.header = bytes.substr(at, 3);
    at += 3;
    for (int col = 1; col <= columns; ++col) {
        if (bytes.compare(at, 2, "\r\n") == 0) {
            page.passes.emplace_back();
            at += 2;
            continue;
        }
        EXPECT_EQ(bytes.substr(at, 2), "\x1bL") << "column " << col;
        page.count = bytes.substr(at + 2, 2);
        const std::size_t n = static_cast<unsigned char>(page.count[0]) + 256u * static_cast<unsigned char>(page.count[1]);
        page.passes.push_back(bytes.substr(at + 4, n));
        at += 4 + n;
        EXPECT_EQ(bytes.substr(at, 2), "\r\n") << "column " << col;
        at += 2;
    }
    EXPECT_EQ(bytes.substr(at, 6), "\r\n\x1b" "2\r\f");
    at += 6;
    return page;
}

TEST(TreeChart, SidewaysPagesAreDotGraphicsOneColumnAPass) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_big_family(dir);
    const RigRun run = run_rig("print", dir.path(), tree_keys('P', "{Enter}S{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string bytes = printer_file(dir);
    ASSERT_EQ(bytes.substr(0, 7), kReg);
    std::size_t at = 7;
    // Three levels drawn: 120 columns a page.
    const SidewaysPage first = take_page(bytes, at, 120);
    const SidewaysPage second = take_page(bytes, at, 120);
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(first.header, "\x1b" "3\x12");  // line spacing Grfsp = 18
    EXPECT_EQ(first.count, "\x9c\x03");       // 66 lines of 14 bytes: 924 = 3 x 256 + 156
    EXPECT_EQ(second.count, "\x7a\x01");      // 27 lines: 378 = 256 + 122
    // Column 1: the A of Adam on line 1, read from the last line to the first.
    EXPECT_EQ(first.passes[0], repeat_text(kBlankGlyph, 65) + kLetterA);
    // Column 35, the sons' connector: none below the third son on lines 64-66, his corner,
    // the line down joined across the cells, the second son's branch, the branch down from
    // Adam's line.
    EXPECT_EQ(first.passes[34], repeat_text(kBlankGlyph, 3) + kCorner + repeat_text(kVertical, 30) + kRightBranch +
                                    repeat_text(kVertical, 30) + kDownBranch);
    // Blank columns: between the words of Adam Root (5), of Son1 Root (45) and of the kids'
    // names (84), and past the kids' names (7 characters from column 81); on the second
    // page, which holds only kids of the third son, also everything left of their connector.
    for (int col = 1; col <= 120; ++col) {
        const bool between_words = col == 5 || col == 45 || col == 84;
        EXPECT_EQ(first.passes[static_cast<std::size_t>(col - 1)].empty(), between_words || col >= 88) << "column " << col;
        EXPECT_EQ(second.passes[static_cast<std::size_t>(col - 1)].empty(), col < 75 || col == 84 || col >= 88)
            << "column " << col;
    }
}

// Columns from..from+n-1 of a chart line written in UTF-8, one character a column, blanks
// past its end.
std::string screen_columns(const std::string& utf8_line, int from, int n) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < utf8_line.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8_line[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        chars.push_back(utf8_line.substr(i, len));
        i += len;
    }
    chars.resize(static_cast<std::size_t>(from + n), " ");
    std::string text;
    for (int c = from; c < from + n; ++c) text += chars[static_cast<std::size_t>(c - 1)];
    return text;
}

std::string utf8_run(const char* ch, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += ch;
    return text;
}

TEST(TreeChart, SidewaysLettersWithAccentsPrintWithoutThem) {
    // "Jos\x82" is José in the PC character set: its é has no glyph and prints as e.
    ScratchDir dir;
    write_default_options(dir.path());
    write_children(dir, {"Jos\x82 Smith"});
    const RigRun run = run_rig("print", dir.path(), tree_keys('P', "{Enter}S{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string bytes = printer_file(dir);
    std::size_t at = 7;
    const SidewaysPage page = take_page(bytes, at, 80);
    EXPECT_EQ(page.count, std::string("\x1c\0", 2));  // two lines: the names and the spacer
    const std::string letter_e = glyph({0, 0, 14, 16, 16, 30, 18, 18, 12, 0, 0}, 0);
    EXPECT_EQ(page.passes[43], kBlankGlyph + letter_e);  // column 44
}

TEST(TreeChart, ChartFillingItsLastPageExactlyEndsWithThatPage) {
    // The third son's spacer line is line 66: the page goes out when the next line begins,
    // and no empty page follows it.
    ScratchDir dir;
    write_default_options(dir.path());
    write_big_family(dir, 3);
    const RigRun run = run_rig("print", dir.path(), tree_keys('P', "{Enter}S{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string bytes = printer_file(dir);
    std::size_t at = 7;
    EXPECT_EQ(take_page(bytes, at, 120).count, "\x9c\x03");
    EXPECT_EQ(at, bytes.size());
}

TEST(TreeChart, ScreenWindowMovesWithTheArrows) {
    ScratchDir dir;
    write_default_options(dir.path());
    write_big_family(dir);
    const RigRun run =
        run_rig("print", dir.path(),
                tree_keys('D', "{Enter}{Right}{Right}{Left}{Left}{Down}{Down}{Down}{Up}{Up}{Up}{Enter}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string prompt = "Use arrow keys to shift  LEFT  RIGHT  UP  DOWN, or push enter to continue ";
    std::vector<const Screen*> windows;
    for (const Screen& screen : run.screens)
        if (screen.reason == "key" && screen.text(25, 3, 74) == prompt) windows.push_back(&screen);
    ASSERT_EQ(windows.size(), 12u);  // eleven views of page 1, then page 2

    // Lines 1, 23, 45 and 66 of page 1: Adam, Son1 and Kid 101 on line 1; kids of the first,
    // second and third son below, with the sons' connector at 35 and the kids' at 75.
    const std::string kid_lead = blanks(34) + "│" + blanks(39) + "├" + utf8_run("─", 5);
    const std::map<int, std::string> lines{
        {1, "Adam Root" + utf8_run("─", 25) + "┬" + utf8_run("─", 5) + "Son1 Root" + utf8_run("─", 25) + "┬" +
                utf8_run("─", 5) + "Kid 101"},
        {23, kid_lead + "Kid 123"},
        {45, kid_lead + "Kid 214"},
        {66, blanks(74) + "├" + utf8_run("─", 5) + "Kid 304"},
    };
    // First line and first column of each view: Right adds 40 (from 1 as from 0), Left takes
    // 40 off (4 or less is 1), Down and Up move 22 lines while the page goes on.
    const struct {
        int first_line, first_col;
    } views[] = {{1, 1}, {1, 40}, {1, 80}, {1, 40}, {1, 1}, {23, 1}, {45, 1}, {45, 1}, {23, 1}, {1, 1}, {1, 1}};
    for (std::size_t v = 0; v < std::size(views); ++v) {
        const auto [first_line, first_col] = views[v];
        const Screen& screen = *windows[v];
        EXPECT_EQ(screen.text(1, 1, 80), screen_columns(lines.at(first_line), first_col, 80)) << "view " << v;
        const int last = first_line == 45 ? 66 : first_line + 22;
        EXPECT_EQ(screen.text(last - first_line + 1, 1, 80), screen_columns(lines.at(last), first_col, 80)) << "view " << v;
        if (first_line == 45) {
            EXPECT_EQ(screen.text(23, 1, 80), blanks(80)) << "view " << v;
        }
    }
    // Page 2 starts with Kid 305 under the third son's line.
    EXPECT_EQ(windows[11]->text(1, 1, 80), screen_columns(blanks(74) + "├" + utf8_run("─", 5), 1, 80));
}

}  // namespace
}  // namespace velmora::test
