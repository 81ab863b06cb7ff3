// The word search: the search text rules, the person fields with places and message lines,
// the marriage search, headings and pages per device, and the ways it ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "tests/name_lists/name_list_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// Persons 1-11 and three marriages; comments say which field a search for "smith" finds.
void build_searchable(FamilyBuilder& f) {
    f.place("Dover", "SMITH");
    f.person({.name = "John SMITH", .sex = 'M'});                       // 1 name
    f.person({.name = "Will Smithson", .sex = 'M'});                    // 2 name
    f.person({.name = "Tom Goldsmith", .sex = 'M'});                    // 3 name
    f.person({.name = "Mary Ann Smith", .sex = 'F'});                   // 4 name
    f.person({.name = "Mary Anne Smith", .sex = 'F'});                  // 5 name
    f.person({.name = "Jo Ann", .sex = 'F', .occupation = "Smithy"});   // 6 occupation
    f.person({.name = "Pat Place", .birth_place = "Smithfield"});       // 7 place name only
    const int kim = f.person({.name = "Kim Lee"});                      // 8 "$$" message line
    f.message(kim, "$$SMITH.TXT");
    f.person({.name = "Lou Check", .death_place = "Dover"});            // 9 check value only
    const int ruth = f.person({.name = "Ruth Other", .birth = "1900", .death_place = "Boston"});  // 10 none
    f.message(ruth, "*Nothing to find here");
    f.person({.name = "Sam Smithers", .sex = 'M'});                     // 11 name
    f.marriage(1, 4, {}, {.date = "1 JUN 1920", .place = "Smithfield"});     // place
    f.marriage(2, 5, {}, {.date = "2 JUL 1930"});                           // nothing
    f.marriage(3, 10, {}, {.date = "3 MAR 1940", .second_place = "Smith Creek"});  // second place
}

std::string found(int n, const std::string& name) { return crlf(code5(n) + "  " + pad(name, 40)); }
std::string couple(int h, const std::string& husband, int w, const std::string& wife) {
    return crlf("   " + code5(h) + "  " + pad(husband, 40)) + crlf(" & " + code5(w) + "  " + pad(wife, 40)) + crlf();
}

// Search text typed into the field, then Enter at the marriage question and at the end.
std::string search_keys(char device, const std::string& text, const std::string& marriage_answer = "") {
    return menu_keys(device, 'W') + file_name_keys(device) + text + "{Enter}" + marriage_answer + "{Enter}" +
           (marriage_answer.empty() ? "{Enter}" : "") + "S{Enter}";
}

TEST(WordSearch, SmithFindsNamesPlacesCheckValuesMessageLinesThenMarriages) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_searchable(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), search_keys('B', "smith"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string expected = crlf("Entries which match \"smith\"") + crlf() + found(1, "John SMITH") +
                                 found(2, "Will Smithson") + found(3, "Tom Goldsmith") + found(4, "Mary Ann Smith") +
                                 found(5, "Mary Anne Smith") + found(6, "Jo Ann") + found(7, "Pat Place") +
                                 found(8, "Kim Lee") + found(9, "Lou Check") + found(11, "Sam Smithers") +
                                 couple(1, "John SMITH", 4, "Mary Ann Smith") +
                                 couple(3, "Tom Goldsmith", 10, "Ruth Other") + "\f";
    expect_bytes(disk_file(dir), expected);
    // The "$$" line is only text: no file is looked for.
    EXPECT_EQ(run.find("Error trying to open"), nullptr);
}

// Accents are ignored as case is: each spelling typed finds all three, and île or Île finds
// the island, not every name with "le" in it.
TEST(WordSearch, AccentsAreIgnoredAsCaseIs) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Marie de M\x82" "dicis"});
    f.person({.name = "Cosimo MEDICIS"});
    f.person({.name = "Lorenzo M\x90" "DICIS", .birth_place = "\x8Cle-de-France"});
    f.person({.name = "Ann Lebrun"});
    f.write(dir.path());
    const std::string all_three = found(1, "Marie de M\x82" "dicis") + found(2, "Cosimo MEDICIS") + found(3, "Lorenzo M\x90" "DICIS");
    const struct {
        const char* typed;
        std::string shown;  // the search text in the heading, in the PC's codes
        std::string found;
    } cases[] = {
        {"medicis", "medicis", all_three},
        {"M\xc3\xa9" "dicis", "M\x82" "dicis", all_three},
        {"M\xc3\x89" "DICIS", "M\x90" "DICIS", all_three},
        {"\xc3\xae" "le", "\x8Cle", found(3, "Lorenzo M\x90" "DICIS")},
        {"\xc3\x8e" "le", "Ile", found(3, "Lorenzo M\x90" "DICIS")},  // the PC has no Î: its nearest letter
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir.file("21DEC88.TXT"));
        const RigRun run = run_rig("print", dir.path(), search_keys('B', c.typed));
        ASSERT_EQ(run.status, 0) << c.typed << ": " << run.stderr_text;
        EXPECT_EQ(disk_file(dir), crlf("Entries which match \"" + c.shown + "\"") + crlf() + c.found + "\f") << c.typed;
    }
}

TEST(WordSearch, TrailingBlankIsPartOfTheText) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_searchable(f);
    f.write(dir.path());
    // "ANN " matches Mary Ann Smith and Jo Ann (the blanks filling the name), not Anne.
    const RigRun run = run_rig("print", dir.path(), search_keys('B', "ANN ", "s"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), crlf("Entries which match \"ANN \"") + crlf() + found(4, "Mary Ann Smith") +
                                  found(6, "Jo Ann") + "\f");
}

TEST(WordSearch, TextRunningFromOneFieldIntoTheNextIsNoMatch) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const std::string full_name = "Bartholomew Ezekiel Quincy Fairweatherly";  // 40 characters
    f.person({.name = full_name, .birth = "1900", .ref = "REFX", .occupation = "YZ Smith"});
    f.write(dir.path());
    // "LY1900" would join the name and the birth date, "REFX" followed by blanks the ref field
    // and the occupation; "ERLY" and "X    " are inside one field each.
    for (const auto& [text, listed] : {std::pair<std::string, bool>{"LY1900", false}, {"ERLY", true},
                                       {"X           YZ", false}, {"X    ", true}}) {
        const RigRun run = run_rig("print", dir.path(), search_keys('B', text, "s"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        const std::string expected =
            crlf("Entries which match \"" + text + "\"") + crlf() + (listed ? found(1, full_name) : "") + "\f";
        expect_bytes(disk_file(dir), expected) << text;
        std::remove(dir.file("21DEC88.TXT").c_str());
    }
}

TEST(WordSearch, UntouchedOrBlankFieldReturnsWithoutOutput) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_searchable(f);
    f.write(dir.path());
    for (const std::string typed : {"", "   "}) {
        const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'W') + typed + "{Enter}S{Enter}");
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        // The port was opened, but nothing was sent.
        expect_bytes(exists(dir.file("LPT1.PRN")) ? read_file(dir.file("LPT1.PRN")) : "", "") << "'" << typed << "'";
    }
}

// Persons "Match 1" ... "Match n", all found by "match".
void build_matches(FamilyBuilder& f, int count) {
    for (int n = 1; n <= count; ++n) f.person({.name = "Match " + std::to_string(n)});
}

TEST(WordSearch, PrinterPageBreakRepeatsTheHeading) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.Pause = 1; });
    FamilyBuilder f;
    build_matches(f, 56);
    f.write(dir.path());
    // Enter at the paper pause, S at the marriage question.
    const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'W') + "match{Enter}{Enter}S{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string heading = kReg + crlf("Entries which match \"match\"") + crlf();
    std::string expected = heading;
    for (int n = 1; n <= 55; ++n) expected += found(n, "Match " + std::to_string(n));
    expected += "\f" + heading + found(56, "Match 56") + "\f";
    expect_bytes(printer_file(dir), expected);
    EXPECT_NE(run.find("Insert next page and push <enter> "), nullptr);
}

TEST(WordSearch, ScreenPagesAskAndShowTheNoticeAgain) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_matches(f, 25);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), menu_keys('D', 'W') + "match{Enter}{Enter}s{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* page = first_screen(run, [](const Screen& s) { return s.contains("ENTER=more"); });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(24, 59, 19), "ENTER=more  S=Stop ");
    EXPECT_EQ(page->text(23, 1, 48), " " + code5(21) + "  " + pad("Match 21", 40));
    const Screen* end = run.find("End of Name and message file.");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->contains(" " + code5(25) + "  Match 25"));
    EXPECT_TRUE(end->contains("Searching for \"match\"    Press Esc to stop search"));
}

TEST(WordSearch, EscEndsTheSearchAtOnceWritingNothingMore) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_matches(f, 5);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), menu_keys('P', 'W') + "match{Enter}{~3:Esc}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(printer_file(dir), kReg + crlf("Entries which match \"match\"") + crlf() + found(1, "Match 1") +
                                     found(2, "Match 2"));
}

TEST(WordSearch, MarriagesOnTheScreenAfterTheirQuestion) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_searchable(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), search_keys('D', "creek"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* end = run.find("End of marriage file - push enter ");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text(1, 1, 50), "Searching marriage file for \"creek\"    ESC to stop");
    EXPECT_EQ(end->text(3, 1, 50), "   " + code5(3) + "  " + pad("Tom Goldsmith", 40));
    EXPECT_EQ(end->text(4, 1, 50), " & " + code5(10) + "  " + pad("Ruth Other", 40));
}

TEST(WordSearch, BlankPlaceCodeIsNotSearched) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.place(" ", "X");  // a place whose name is 40 blanks
    f.person({.name = "John Smith"});                     // no places at all
    f.person({.name = "Ann Lee", .birth_place = " "});  // the blank-named place
    f.write(dir.path());
    // Forty blanks typed fill the field: the whole field is the search text, which only a
    // 40-character field of blanks holds.
    const RigRun run = run_rig("print", dir.path(), search_keys('B', std::string(40, ' '), "s"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), crlf("Entries which match \"" + std::string(40, ' ') + "\"") + crlf() +
                                  found(2, "Ann Lee") + "\f");
}

TEST(WordSearch, MarriageWithoutHusbandKeepsItsThreeLines) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int wife = f.person({.name = "Eve Alone", .sex = 'F'});
    f.marriage(0, wife, {}, {.date = "ABT 1900"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), search_keys('B', "abt"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The blank husband slot names nobody: his line holds blanks only.
    expect_bytes(disk_file(dir), crlf("Entries which match \"abt\"") + crlf() + crlf("   " + std::string(47, ' ')) +
                                  crlf(" & " + code5(wife) + "  " + pad("Eve Alone", 40)) + crlf() + "\f");
}

}  // namespace
}  // namespace velmora::test
