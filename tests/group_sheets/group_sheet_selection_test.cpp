// Who gets a sheet: the number-or-name answer, print all with ESC, and the descendant walk
// with its limits (20 children of one marriage, 30 of one person, seven generations).
#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform/cp437.h"
#include "tests/group_sheets/sheet_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

int count_of(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

const std::string kSheetHeading = " Family group sheet ";

// Persons P1 ... P12 without marriages, except P12 with a spouse (person 13); 14 in all.
void build_numbered(FamilyBuilder& f) {
    for (int n = 1; n <= 12; ++n) f.person({.name = "P" + std::to_string(n)});
    f.marriage(12, f.person({.name = "Spouse Twelve", .sex = 'F'}));
    f.person({.name = "Zed Quill"});
}

TEST(GroupSheetSelection, AnswersAreNumbersUnlessLongerThanTwoWithValueZero) {
    const struct {
        const char* selection;
        const char* printed;  // name line of the sheet, or null for none
        bool invalid;
    } cases[] = {
        {"12ab{Enter}{Enter}", " Husband: P12  #   12", false},
        {"ab{Enter}", nullptr, true},
        {"0{Enter}", nullptr, true},
        {"15{Enter}", nullptr, true},  // past the last person
        // A name the search does not find: no person chosen, the prompt comes again.
        {"xyz{Enter}{Enter}", nullptr, false},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        build_numbered(f);
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", c.selection));
        ASSERT_EQ(run.status, 0) << c.selection << run.stderr_text;
        const std::string out = disk_file(dir);
        if (c.printed) {
            EXPECT_NE(out.find(c.printed), std::string::npos) << c.selection;
        }
        EXPECT_EQ(count_of(out, kSheetHeading), c.printed ? 1 : 0) << c.selection;
        const Screen* invalid = run.find("INVALID NUMBER");
        EXPECT_EQ(invalid != nullptr, c.invalid) << c.selection;
        if (invalid) {
            EXPECT_EQ(invalid->text(invalid->row, 35, 14), "INVALID NUMBER");
        }
    }
}

// The one person with the key of "Zed Quill" (record 14) is offered with the final prompt.
const std::string kQuillCandidate = pad("   14 " + pad("Zed Quill", 40) + " " + std::string(15, ' '), 80);
const std::string kFinalPrompt = "Push F1 if this is the correct person or F7 to abort search.                ";
const std::string kQuillSheet = "............. Family group sheet .............     12-21-1988\r\n\r\n"
                                "         Zed Quill  #   14\r\n    Born: " + std::string(15, ' ') + "\r\n\f\r\n";

const Screen* candidate_screen(const RigRun& run) {
    return find_screen(run, [](const Screen& sc) { return sc.reason == "key" && sc.text(21, 1, 80) == kQuillCandidate; });
}

TEST(GroupSheetSelection, NameSearchOffersTheOneMatchAndF1PrintsItsSheet) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_numbered(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", "Zed Quill{Enter}{F1}{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* offer = candidate_screen(run);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text(23, 1, 76), kFinalPrompt);
    EXPECT_EQ(offer->row, 23);
    EXPECT_EQ(offer->col, 78);
    expect_bytes(disk_file(dir), kQuillSheet);
}

// The alpha index holds CAPETÉLISA for Élisabeth (person 2) and CAPETELISA for Elisabeth
// (person 3): a name typed with or without accents finds both, in record order.
TEST(GroupSheetSelection, NameSearchFindsAccentedNamesTypedWithOrWithoutAccents) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Ann Capet"});
    f.person({.name = "\x90lisabeth CAPET"});
    f.person({.name = "Elisabeth Capet"});
    f.write(dir.path());
    ASSERT_EQ(read_file(dir.file("ALPHFILE.DT4")).substr(10, 20), "CAPET\x90LISACAPETELISA");
    const std::string candidate2 = cp437_to_utf8("    2 " + pad("\x90lisabeth CAPET", 40) + " " + pad("", 15));
    for (const char* typed : {"Elisabeth Capet", "\xc3\x89lisabeth CAPET", "\xc3\xa9lisabeth capet"}) {
        // Tab goes on from person 2 to person 3, F1 takes her.
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", std::string(typed) + "{Enter}{Tab}{F1}{Enter}"));
        ASSERT_EQ(run.status, 0) << typed << ": " << run.stderr_text;
        const Screen* first = find_screen(run, [&](const Screen& sc) { return sc.reason == "key" && sc.row == 23 && sc.contains("TAB to continue"); });
        ASSERT_NE(first, nullptr) << typed;
        EXPECT_EQ(first->text(21, 1, 62), candidate2) << typed;
        EXPECT_NE(disk_file(dir).find("Elisabeth Capet"), std::string::npos) << typed;
        std::filesystem::remove(dir.file("21DEC88.TXT"));
    }
}

TEST(GroupSheetSelection, NameSearchAbortedWithF7AsksAgainAndPrintsNothing) {
    const struct {
        const char* selection;
        const char* description;
    } cases[] = {
        // The selection prompt comes back: a number typed there prints that person.
        {"Zed Quill{Enter}{F7}14{Enter}{Enter}", "one person"},
        // A descendant run whose name search gives 0 clears its prompt and starts the
        // selection again.
        {"D{Enter}Zed Quill{Enter}{F7}14{Enter}{Enter}", "descendants"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        build_numbered(f);
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", c.selection));
        ASSERT_EQ(run.status, 0) << c.description << run.stderr_text;
        ASSERT_NE(candidate_screen(run), nullptr) << c.description;
        // The first prompt after the search: row 13 holds only the selection question, the
        // search rows are blank, and the cursor waits in the answer field.
        const Screen* again = nullptr;
        for (std::size_t i = 0; i < run.screens.size() && !again; ++i)
            if (run.screens[i].text(21, 1, 80) == kQuillCandidate)
                for (std::size_t j = i + 1; j < run.screens.size() && !again; ++j)
                    if (run.screens[j].reason == "key" && run.screens[j].row == 13) again = &run.screens[j];
        ASSERT_NE(again, nullptr) << c.description;
        EXPECT_EQ(again->col, 33) << c.description;
        EXPECT_EQ(again->text(13, 1, 80), pad(" Print family group sheet for: ", 80)) << c.description;
        EXPECT_EQ(again->text(21, 1, 80), std::string(80, ' ')) << c.description;
        EXPECT_EQ(again->text(23, 1, 80), std::string(80, ' ')) << c.description;
        // Only the sheet of the number typed afterwards.
        expect_bytes(disk_file(dir), kQuillSheet) << c.description;
    }
}

TEST(GroupSheetSelection, PrintAllGivesEveryMarriedPersonASheetInRecordOrder) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    build_numbered(f);
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "A{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string out = disk_file(dir);
    // The couple gets one sheet under each spouse; unmarried persons none.
    EXPECT_EQ(count_of(out, kSheetHeading), 2);
    const std::size_t husband = out.find(" Husband: P12  #   12"), wife = out.find("    Wife: Spouse Twelve  #   13\r\n    Born");
    EXPECT_NE(husband, std::string::npos);
    EXPECT_NE(wife, std::string::npos);
    EXPECT_LT(husband, wife);
}

TEST(GroupSheetSelection, EscDuringPrintAllInterruptsWithNoteOnPrinterOnly) {
    for (char device : {'P', 'B'}) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        const int john = f.person({.name = "John Smith"});
        f.marriage(john, f.person({.name = "Mary Jones", .sex = 'F'}));
        f.write(dir.path());
        // The first poll finds no key and John's sheet is printed; the second poll takes ESC.
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', device, ",,,,,,,,,", "A{Enter}{~2:Esc}"));
        ASSERT_EQ(run.status, 0) << device << run.stderr_text;
        EXPECT_EQ(run.last().text(24, 30, 14), "end of program");
        if (device == 'P') {
            const std::string out = printer_file(dir);
            EXPECT_EQ(count_of(out, kSheetHeading), 1);
            const std::string note = "\r\n - Printout interrupted -\r\n\f";
            ASSERT_GE(out.size(), note.size());
            EXPECT_EQ(out.substr(out.size() - note.size()), note);
        } else {
            EXPECT_EQ(count_of(disk_file(dir), kSheetHeading), 1);
            EXPECT_FALSE(exists(dir.file("LPT1.PRN")));
        }
    }
}

TEST(GroupSheetSelection, EscAddsExactlyTheNoteToThePrinterPortInUseAndNothingElsewhere) {
    const std::string blank_date(15, ' ');
    // John's sheet with codes, as printed before the second poll takes ESC.
    const std::string johns_sheet =
        kReg + "............. Family group sheet .............     12-21-1988\r\n\r\n" + " Husband: " + kBoldOn +
        "John Smith" + kBoldOff + "  #    1\r\n" + "    Born: " + blank_date + "\r\n" + "\r\n" + " Married: " +
        blank_date + "\r\n" + "    Wife: " + kBoldOn + "Mary Jones" + kBoldOff + "  #    2\r\n" + "    Born: " +
        blank_date + "\r\n" + "\r\nChildren \r\n\r\n" + "\f";
    const std::string note = "\r\n - Printout interrupted -\r\n\f";
    const struct {
        char device;
        int port_option;  // 80orW
        const char* selection;
        const char* file;  // where the sheet goes
        std::string expected;
    } cases[] = {
        {'P', 1, "A{Enter}{~2:Esc}", "LPT1.PRN", johns_sheet + note},
        {'P', 2, "A{Enter}{~2:Esc}", "LPT2.PRN", johns_sheet + note},
        {'A', 2, "A{Enter}{~2:Esc}", "21DEC88.TXT", johns_sheet},
        // The screen: John's page ends with a wait for Enter, then the second poll takes ESC.
        {'D', 2, "A{Enter}{Enter}{~Esc}", nullptr, ""},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_options(dir.path(), [&](OptionSettings& s) { s.opt_80orW = c.port_option; });
        FamilyBuilder f;
        const int john = f.person({.name = "John Smith"});
        f.marriage(john, f.person({.name = "Mary Jones", .sex = 'F'}));
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', c.device, ",,,,,,,,,", c.selection));
        const std::string label = std::string(1, c.device) + " 80orW " + std::to_string(c.port_option);
        ASSERT_EQ(run.status, 0) << label << run.stderr_text;
        EXPECT_EQ(run.last().text(24, 30, 14), "end of program") << label;
        if (c.file) {
            expect_bytes(read_file(dir.file(c.file)), c.expected) << label;
        } else {
            // Mary's sheet never reaches the screen.
            for (const Screen& sc : run.screens) {
                std::string rows;
                for (int r = 1; r <= 25; ++r) rows += sc.text(r, 1, 80);
                EXPECT_LE(count_of(rows, kSheetHeading), 1) << label;
            }
        }
        for (const char* port : {"LPT1.PRN", "LPT2.PRN"}) {
            if (!c.file || std::string(port) != c.file) {
                EXPECT_FALSE(exists(dir.file(port))) << label << " " << port;
            }
        }
    }
}

// Sheets of a descendant run in the order printed: the first person's name of each sheet.
std::vector<std::string> sheet_people(const std::string& out) {
    std::vector<std::string> names;
    for (std::size_t at = out.find(kSheetHeading); at != std::string::npos; at = out.find(kSheetHeading, at + 1)) {
        const std::size_t line = out.find("\r\n\r\n", at) + 4;
        std::string name = out.substr(line, out.find("  #", line) - line);
        if (const std::size_t colon = name.find(": "); colon != std::string::npos) name.erase(0, colon + 2);
        names.push_back(name.substr(name.find_first_not_of(' ')));
    }
    return names;
}

TEST(GroupSheetSelection, DescendantsTakeTwentyChildrenOfAMarriageAndThirtyInAll) {
    const struct {
        std::vector<int> children_per_marriage;
        int expected_children;
    } cases[] = {
        {{24}, 20},
        {{20, 20}, 30},
        {{8, 9}, 17},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        const int root = f.person({.name = "Root"});
        std::vector<std::string> expected{"Root"};
        for (std::size_t m = 0; m < c.children_per_marriage.size(); ++m) {
            std::vector<int> kids;
            for (int k = 1; k <= c.children_per_marriage[m]; ++k) {
                const std::string name = std::string(1, static_cast<char>('A' + m)) + std::to_string(k);
                kids.push_back(f.person({.name = name}));
                if (k <= 20 && static_cast<int>(expected.size()) <= c.expected_children)
                    expected.push_back(name);
            }
            f.marriage(root, f.person({.name = "Wife " + std::to_string(m + 1), .sex = 'F'}), kids);
        }
        f.write(dir.path());
        // Sheets for persons without a spouse too, so that every collected child shows.
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", "D{Enter}1{Enter}"));
        ASSERT_EQ(run.status, 0) << run.stderr_text;
        EXPECT_EQ(sheet_people(disk_file(dir)), expected);
    }
}

TEST(GroupSheetSelection, DescendantsStopBelowTheSeventhGenerationDepthFirst) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    // G0 -> G1 -> ... -> G9, each married; G1's second child H2 (married) comes after G2
    // and all of G2's line; G0's second child U1 has no marriage.
    std::vector<int> line;
    for (int g = 0; g <= 9; ++g) line.push_back(f.person({.name = "G" + std::to_string(g)}));
    const int h2 = f.person({.name = "H2"});
    const int u1 = f.person({.name = "U1"});
    for (int g = 0; g < 9; ++g) {
        std::vector<int> kids{line[static_cast<std::size_t>(g + 1)]};
        if (g == 0) kids.push_back(u1);
        if (g == 1) kids.push_back(h2);
        f.marriage(line[static_cast<std::size_t>(g)], f.person({.name = "W" + std::to_string(g), .sex = 'F'}), kids);
    }
    f.marriage(h2, f.person({.name = "H2 Wife", .sex = 'F'}));
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "D{Enter}1{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // G8 is collected below G7 but not visited.
    const std::vector<std::string> expected{"G0", "G1", "G2", "G3", "G4", "G5", "G6", "G7", "H2"};
    EXPECT_EQ(sheet_people(disk_file(dir)), expected);
    // U1 has no marriage: a notice on the screen, below the progress display of U1.
    const Screen* notice = find_screen(run, [](const Screen& sc) { return sc.reason == "wait" && shows(sc, " No spouse or kids              "); });
    ASSERT_NE(notice, nullptr);
    const std::string progress = " " + std::to_string(u1) + " " + pad("U1", 40);
    EXPECT_EQ(notice->text(15, 9, static_cast<int>(progress.size())), progress);
}

TEST(GroupSheetSelection, DescendantRunOverCodesPointingNowhereOrBackToItsStartEnds) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int john = f.person({.name = "John Smith"});
    const int ann = f.person({.name = "Ann Smith", .sex = 'F'});
    // John's children: Ann, a code past the end of the file, and John himself.
    const int m = f.marriage(john, f.person({.name = "Mary Jones", .sex = 'F'}), {ann, ann, john});
    f.marriage_record(m).set_code_at(MarriageRecord::kChildren + 2, encode_record_code(999));
    f.person_record(ann).set_code_at(PersonRecord::kMarriages, encode_record_code(888));
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "D{Enter}1{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // Ann's marriage and the missing person lead nowhere; John as his own child is not
    // followed again.
    EXPECT_EQ(sheet_people(disk_file(dir)), (std::vector<std::string>{"John Smith", "Ann Smith"}));
}

TEST(GroupSheetSelection, DescendantRunOfAPersonWithoutMarriageShowsWhyAndReturns) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,,,,,", "D{Enter}1{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const Screen* why =
        find_screen(run, [](const Screen& sc) { return sc.reason == "wait" && shows(sc, "This person has no spouse or children to print"); });
    ASSERT_NE(why, nullptr);
    expect_bytes(disk_file(dir), "");
}

TEST(GroupSheetSelection, DescendantRunSkipsChildrenAndMarriagesListedTwiceInDamagedData) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    // Root -> C -> E -> F, each marriage listing its one child in all 24 slots; C also lists
    // his marriage twice. Followed as listed, this would print thousands of sheets.
    const int root = f.person({.name = "Root"}), c = f.person({.name = "C"}), e = f.person({.name = "E"});
    const int last = f.person({.name = "F"});
    int child_of[] = {c, e, last};
    int parent_of[] = {root, c, e};
    for (int k = 0; k < 3; ++k) {
        const int m = f.marriage(parent_of[k], 0, {child_of[k]});
        for (int slot = 2; slot <= 24; ++slot) f.set_child_slot(m, slot, child_of[k]);
        if (k == 1) f.set_marriage_slot(c, 2, m);
    }
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", "D{Enter}1{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(sheet_people(disk_file(dir)), (std::vector<std::string>{"Root", "C", "E", "F"}));
}

TEST(GroupSheetSelection, DescendantRunPrintsAChildOfTwoDescendantsUnderEach) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    // Root's grandchildren X (through A) and Y (through B) marry; their child Z descends
    // from Root twice and gets a sheet under each parent.
    const int root = f.person({.name = "Root"}), a = f.person({.name = "A"}), b = f.person({.name = "B", .sex = 'F'});
    const int x = f.person({.name = "X"}), y = f.person({.name = "Y", .sex = 'F'}), z = f.person({.name = "Z"});
    f.marriage(root, 0, {a, b});
    f.marriage(a, 0, {x});
    f.marriage(0, b, {y});
    f.marriage(x, y, {z});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'B', ",,,,,Y,,,,", "D{Enter}1{Enter}"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(sheet_people(disk_file(dir)), (std::vector<std::string>{"Root", "A", "X", "Z", "B", "Y", "Z"}));
}

// On the screen, ESC at "Push Enter " ends a run that polls for ESC (all persons, and
// descendants), as the poll between sheets would; a single person's sheet discards it.
TEST(GroupSheetSelection, EscAtTheScreenPageEndStopsARunThatPolls) {
    const struct {
        const char* selection;
        int keys_at_page_ends;  // keys read at "Push Enter "
    } cases[] = {
        {"A{Enter}{Esc}", 1},
        {"D{Enter}1{Enter}{Esc}", 1},
        // The ESC is discarded, Enter goes on, and the second sheet waits for its own Enter.
        {"1{Enter}{Esc}{Enter}2{Enter}{Enter}{Enter}", 3},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        write_default_options(dir.path());
        FamilyBuilder f;
        const int john = f.person({.name = "John Smith"});
        f.marriage(john, f.person({.name = "Mary Jones", .sex = 'F'}));
        f.write(dir.path());
        const RigRun run = run_rig("print", dir.path(), sheet_keys('G', 'D', ",,,,,,,,,", c.selection));
        ASSERT_EQ(run.status, 0) << c.selection << run.stderr_text;
        EXPECT_EQ(run.last().text(24, 30, 14), "end of program") << c.selection;
        int keys = 0;
        for (const Screen& sc : run.screens)
            if (sc.reason == "key" && sc.text(25, 65, 11) == "Push Enter ") ++keys;
        EXPECT_EQ(keys, c.keys_at_page_ends) << c.selection;
    }
}

}  // namespace
}  // namespace velmora::test
