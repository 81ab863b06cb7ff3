// velmora-sort: the order of the sorted lines, which work files it sorts, and its failures,
// with ALPHA2.DTA never left half written (--help, --version and usage errors are tested with
// every other command in tests/commands).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "common/options/options.h"
#include "tests/support/command_run.h"
#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"
#include "tools/make_demo/family_builder.h"
#include "tools/sort/alpha_sort.h"

namespace velmora::test {
namespace {

// Pairs of lines and whether the first sorts before the second.
struct Order {
    const char* a;
    const char* b;
    bool a_first;
};
constexpr Order kOrders[] = {
    {"abc", "ABD", true},          // small letters weigh as capitals
    {"ABD", "abc", false},         //
    {"Smith", "SMITH", false},     // equal in the order: neither is before the other
    {"SMITH", "Smith", false},     //
    {"Mc", "Ma", false},           // byte by byte
    {"Smit", "Smith", true},       // a line that is the start of another comes first
    {" Z", "A", true},             // blank (32) before letters
    {"9", "A", true},              // digits (48-57) before letters
    {"Z", "[", true},              // [ (91) after Z (90)
    {"a", "[", true},              // a weighs as A (65), before [ (91)
    {"zz", "_x", true},            // _ (95) after z taken as Z (90)
    {"z", "{", true},              // { (123) after z taken as Z
    {"\x9B", "\x7F", false},       // bytes above 127 that are no letter by their value, after 127
    {"\xE9t", "zt", false},        // Θ (233) is no accented letter of the fold
    {"\x90lise", "Emma", true},    // É as E
    {"\x90lise", "elise", false},  // equal in the order
    {"\x82", "F", true},           // é before F
    {"\x8Fsa", "Axel", true},      // Å as A
    {"\x9A", "V", true},           // Ü before V
    {"\xA4", "O", true},           // ñ as N
    {"\x9F", "G", true},           // ƒ as F
    {"\x9C", "\x9B", false},       // the currency signs keep their values: £ after ¢
    // Lines longer than a word of eight bytes, compared word by word.
    {"smith, john abd", "SMITH, JOHN ABC", false},
    {"SMITH, JOHN ABC", "smith, john abd", true},
    {"Smith, John Zed", "SMITH, JOHN ZED", false},
    {"abcdefgy", "ABCDEFGZ", true},
    {"abcdefgz", "ABCDEFGY", false},
    {"Abcdefg_", "abcdefgz", false},
    {"abcdefgh[", "ABCDEFGHa", false},
    {"ABCDEFGH\x9B", "abcdefgh\x7F", false},
    {"Brown, Ann                 2", "brown, ann                 10", false},
};

TEST(AlphaSortOrder, BytesCompareThroughTheFoldTable) {
    for (const Order& o : kOrders) {
        EXPECT_EQ(alpha_line_before(o.a, o.b), o.a_first) << "'" << o.a << "' before '" << o.b << "'";
    }
}

// The rule itself, byte by byte, beside the sort's word-at-a-time comparison, on lines that
// differ late, in case only, in accents, or around the letters' edges (@ [ ` { and bytes
// above 127): the sort must give what a stable sort by the rule gives.
TEST(AlphaSortOrder, AgreesWithTheRuleOnSeededRandomLines) {
    const auto weight = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x80 || u == 0x87) return static_cast<unsigned>('C');  // Ç ç
        if (u == 0x90 || u == 0x82) return static_cast<unsigned>('E');  // É é
        return u >= 'a' && u <= 'z' ? u - 32u : static_cast<unsigned>(u);
    };
    const auto rule_before = [&](std::string_view a, std::string_view b) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (weight(a[i]) != weight(b[i])) return weight(a[i]) < weight(b[i]);
        return a.size() < b.size();
    };
    const std::string alphabet = "aAzZ@[`{ ,\x7F\x80\x87\x82\x90" "eEcC\xE9\xFFmM";
    std::uint32_t seed = 2026;
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> texts;
        for (int n = 0; n < 50; ++n) {
            std::string a = texts.empty() ? "" : texts[next(static_cast<std::uint32_t>(texts.size()))];
            a.resize(next(static_cast<std::uint32_t>(a.size()) + 1));
            for (std::uint32_t k = next(20); k > 0; --k) a += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
            texts.push_back(a);
        }
        const std::vector<std::string_view> lines(texts.begin(), texts.end());
        std::vector<std::string_view> expected = lines;
        std::stable_sort(expected.begin(), expected.end(), rule_before);
        std::string expected_text;
        for (std::string_view l : expected) expected_text.append(l).append("\r\n");
        ASSERT_EQ(sorted_text(lines), expected_text) << "round " << round;
    }
}

TEST(AlphaSortOrder, AccentedNamesSortAmongTheirPlainLettersAndEqualLinesKeepTheirOrder) {
    const std::vector<std::string_view> lines = {"Zola", "\x90lisabeth", "Ebert", "elisabeth", "Eli", "M\x81ller",
                                                 "Muller", "MUELLER", "\xA5u\xA4" "ez", "Nunez", "\x8Fsa", "Avery"};
    EXPECT_EQ(sorted_text(lines), "\x8Fsa\r\nAvery\r\nEbert\r\nEli\r\n\x90lisabeth\r\nelisabeth\r\nMUELLER\r\n"
                                  "M\x81ller\r\nMuller\r\n\xA5u\xA4" "ez\r\nNunez\r\nZola\r\n");
}

// No lines and one line: nothing to put in order (an empty work file is a whole one).
TEST(AlphaSortOrder, NoLinesAndOneLineSortAsThemselves) {
    EXPECT_EQ(sorted_text({}), "");
    EXPECT_EQ(sorted_text({"Zola"}), "Zola\r\n");
}

// More lines than are put in order by insertion, so that the lines are dealt out by their
// bytes: an empty line, a NUL byte and a line's end each have their place, and lines equal
// in the order (eleven ways to write A among them) keep the order they came in.
TEST(AlphaSortOrder, LinesDealtByTheirBytesKeepTheOrderOfTheRule) {
    using namespace std::string_view_literals;
    const std::vector<std::string_view> lines = {
        "b"sv,    "A"sv,    ""sv,     "a\0"sv,  "\x8E"sv, "a"sv,    "A\x01"sv, ""sv,     "\0"sv,
        "B"sv,    "ab"sv,   "\x84" "b"sv, "Ab"sv, "aB"sv, "A\0"sv, "b\0"sv, "\0a"sv, "z"sv,
        "\x8F"sv, "\x86"sv, "\x85"sv, "\xA0"sv, "\x83"sv, "\x91"sv, "\x92"sv, "\x84"sv,
    };
    const std::string_view expected =
        "\r\n\r\n"                                                                            // two empty lines
        "\0\r\n\0a\r\n"                                                                       // NUL, NUL a
        "A\r\n\x8E\r\na\r\n\x8F\r\n\x86\r\n\x85\r\n\xA0\r\n\x83\r\n\x91\r\n\x92\r\n\x84\r\n"  // A
        "a\0\r\nA\0\r\n"                                                                      // A NUL
        "A\x01\r\n"                                                                           // A 1
        "ab\r\n\x84" "b\r\nAb\r\naB\r\n"                                                      // AB
        "b\r\nB\r\n"                                                                          // B
        "b\0\r\n"                                                                             // B NUL
        "z\r\n"sv;                                                                            // Z
    EXPECT_EQ(sorted_text(lines), expected);
}

// Lists of work records as N option 2 writes them (names of a few surnames and given names
// in any case, with and without accents, many alike to well past the first bytes, some
// records repeated and some equal but for case), and lines of any length of any bytes:
// sorted as a stable sort by alpha_line_before sorts them.
TEST(AlphaSortOrder, LargeListsSortAsAStableSortByTheComparison) {
    std::uint32_t seed = 59;
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const char* const surnames[] = {"M\x81ller", "MULLER", "muller", "\x90lise", "Elise", "elise", "Nu\xA4" "ez",
                                    "NU\xA5" "EZ", "Nunez", "\x80" "elik", "celik", "\x8F" "berg", "Aberg", "ABERG"};
    const char* const given[] = {"Ann", "ANN", "\x8E" "nna", "Anna", "Jos\x82", "JOSE", "jose", "Zo\x89", "Zoe"};
    for (int round = 0; round < 12; ++round) {
        std::vector<std::string> texts;
        const int count = 300 + static_cast<int>(next(3000));
        for (int n = 0; n < count; ++n) {
            if (!texts.empty() && next(10) == 0) {
                texts.push_back(texts[next(static_cast<std::uint32_t>(texts.size()))]);
                continue;
            }
            std::string t;
            if (round % 3 == 2) {
                // Any bytes, any length.
                for (std::uint32_t k = next(24); k > 0; --k)
                    t += static_cast<char>(next(4) == 0 ? next(256) : "aA\x8E\x84 "[next(5)]);
            } else {
                t = std::string(surnames[next(14)]) + ", " + given[next(9)] + " " + given[next(9)];
                const std::string born = std::to_string(1 + next(28)) + " MAY 17" + std::to_string(next(10));
                t = pad(t, 41) + pad(std::to_string(next(40)), 5) + pad(born, 11);
            }
            texts.push_back(t);
        }
        const std::vector<std::string_view> lines(texts.begin(), texts.end());
        std::vector<std::string_view> expected = lines;
        std::stable_sort(expected.begin(), expected.end(), alpha_line_before);
        std::string expected_text;
        for (std::string_view l : expected) expected_text.append(l).append("\r\n");
        ASSERT_EQ(sorted_text(lines), expected_text) << "round " << round;
    }
}

TEST(WorkFileLines, WholeRecordsAreLinesAndOnlyAFinalControlZEndsTheFile) {
    const std::string a = pad("Able, Ann", 57) + "\r\n";
    // A byte 26 inside a record (a birth date holding it) is data.
    const std::string b = pad("Baker, Bo", 46) + "1\x1A MAY 1900\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        std::string error;  // what the message holds; empty when the file is whole
    } cases[] = {
        {"whole records", a + b, {a.substr(0, 57), b.substr(0, 57)}, ""},
        {"one final Ctrl-Z", a + b + "\x1A", {a.substr(0, 57), b.substr(0, 57)}, ""},
        {"empty", "", {}, ""},
        {"two final Ctrl-Zs", a + "\x1A\x1A", {}, "60 bytes are not whole records of 59 bytes"},
        {"cut in a record", a + b.substr(0, 30), {}, "89 bytes are not whole records of 59 bytes"},
        {"a record without CR LF", a + pad("Baker", 57) + "\n\n", {}, "record 2 does not end in CR LF"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::vector<std::string_view> got = work_file_lines(c.bytes, error);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.name;
        if (c.error.empty()) EXPECT_EQ(error, "") << c.name;
        else EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// A work record: the text padded to 57 characters, CR LF.
std::string record(const std::string& text) { return pad(text, 57) + "\r\n"; }
std::string records(std::initializer_list<const char*> texts) {
    std::string bytes;
    for (const char* t : texts) bytes += record(t);
    return bytes;
}

CommandRun run_sort(const std::string& dir, const std::string& args = "") {
    return run_command_line(std::string(VELMORA_SORT_PATH) + " " + args, dir);
}

TEST(AlphaSortCommand, SortsAlpha1OfTheDataPathOfTheOptions) {
    ScratchDir dir;
    write_default_options(dir.path(), "DATA\\");
    std::filesystem::create_directory(dir.file("DATA"));
    write_file(dir.file("DATA/ALPHA1.DTA"), records({"Smith, John", "adams, Ann", "SMITH, Jane"}));
    const CommandRun run = run_sort(dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir.file("DATA/ALPHA2.DTA")), records({"adams, Ann", "SMITH, Jane", "Smith, John"}));
    EXPECT_NE(run.out.find("3 lines"), std::string::npos) << run.out;
}

void set_age(const std::string& path, int seconds_ago) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(path, now - std::chrono::seconds(seconds_ago));
}

// Split files as the split rule fills them: É (144) lies above S and so in ALPHA7.DTA.
void write_split(const ScratchDir& dir, int age) {
    const std::string parts[] = {records({"b3", "Ezra3", "a3"}), records({"g4", "F4"}), records({"l5"}), records({"p6"}),
                                 records({"z7", "\x90lise7", "T7", "\x82mile7"})};
    for (int k = 3; k <= 7; ++k) {
        const std::string name = dir.file("ALPHA" + std::to_string(k) + ".DTA");
        write_file(name, parts[k - 3]);
        set_age(name, age);
    }
}

TEST(AlphaSortCommand, SplitFilesNewerThanAlpha1AreMergedIntoOneSortedList) {
    ScratchDir dir;
    write_file(dir.file("alpha1.dta"), record("stale"));
    set_age(dir.file("alpha1.dta"), 100);
    write_split(dir, 10);
    const CommandRun run = run_sort(dir.path(), shell_word(dir.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir.file("ALPHA2.DTA")),
              records({"a3", "b3", "\x90lise7", "\x82mile7", "Ezra3", "F4", "g4", "l5", "p6", "T7", "z7"}));
    EXPECT_NE(run.out.find("11 lines of ALPHA3.DTA to ALPHA7.DTA"), std::string::npos) << run.out;
}

TEST(AlphaSortCommand, Alpha1NewerThanTheSplitFilesIsSortedAlone) {
    ScratchDir dir;
    write_split(dir, 100);
    write_file(dir.file("ALPHA1.DTA"), records({"new b", "new a"}));
    set_age(dir.file("ALPHA1.DTA"), 10);
    write_file(dir.file("Alpha2.Dta"), "old\r\n");
    const CommandRun run = run_sort(dir.path(), ".");
    ASSERT_EQ(run.status, 0) << run.err;
    // The existing file is replaced under its own name.
    EXPECT_EQ(read_file(dir.file("Alpha2.Dta")), records({"new a", "new b"}));
    EXPECT_FALSE(exists(dir.file("ALPHA2.DTA")));
}

TEST(AlphaSortCommand, FailuresSayWhyAndLeaveAlpha2Alone) {
    ScratchDir dir;
    CommandRun run = run_sort(dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no ALPHA1.DTA"), std::string::npos) << run.err;

    // A directory named on the command line that is not there is a mistake of the command line.
    run = run_sort(dir.path(), "no-such-dir");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no directory no-such-dir"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: velmora-sort"), std::string::npos) << run.err;

    write_file(dir.file("FOPTIONS.DT4"), "short");
    run = run_sort(dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("FOPTIONS.DT4"), std::string::npos) << run.err;

    // ALPHA2.DTA that cannot be replaced: no temporary file is left behind.
    ScratchDir blocked;
    write_file(blocked.file("ALPHA1.DTA"), records({"b", "a"}));
    std::filesystem::create_directories(blocked.file("ALPHA2.DTA/keep"));
    run = run_sort(blocked.path(), ".");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ALPHA2.DTA"), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(blocked.path()), {}), 2);
    EXPECT_TRUE(exists(blocked.file("ALPHA2.DTA/keep")));
}

// The three steps a user takes: menu N option 2, velmora-sort, menu N option 3 to disk.
TEST(AlphaSortCommand, PreparedListSortsAndPrints) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Will smith", .birth = "1 MAY 1901"});
    f.person({.name = "Ann Brown"});
    f.person({.name = "Will Smith", .birth = "2 JUN 1902"});
    f.person({.name = "Al Able"});
    f.person({.name = "\x90lisabeth Capet", .birth = "3 MAY 1764"});
    f.person({.name = "Ann Capet"});
    for (int n = 7; n <= 123; ++n) f.person({.name = "Zed Zorn"});
    f.person({.name = "Ivo Zander", .birth = "4 NOV 1731"});
    f.write(dir.path());
    RigRun run = run_rig("print", dir.path(), "{Enter}N{Enter}2{Enter}{Enter}{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const CommandRun sort = run_sort(dir.path());
    ASSERT_EQ(sort.status, 0) << sort.err;
    run = run_rig("print", dir.path(), "{Enter}{F9}{F9}{F9}N{Enter}3{Enter}{Enter}n{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The key in 41 columns, the code number in 5, a blank, the date in 11. The two Smiths
    // compare equal and keep their order of record numbers; Élisabeth sorts as Elisabeth.
    const auto line = [](const std::string& key, const std::string& number, const std::string& date) {
        return pad(key, 41) + number + " " + pad(date, 11) + "\r\n";
    };
    std::string zorns;
    for (int n = 7; n <= 123; ++n) zorns += line("Zorn, Zed", n < 10 ? "    " + std::to_string(n) : n < 100 ? "   " + std::to_string(n) : "  " + std::to_string(n), "");
    EXPECT_EQ(read_file(dir.file("21DEC88.TXT")),
              "Name                                     Num   Birthdate    \r\n \r\n" + line("Able, Al", "    4", "") +
                  line("Brown, Ann", "    2", "") + line("Capet, Ann", "    6", "") +
                  line("Capet, \x90lisabeth", "    5", "3 MAY 1764") + line("smith, Will", "    1", "1 MAY 1901") +
                  line("Smith, Will", "    3", "2 JUN 1902") + line("Zander, Ivo", "  124", "4 NOV 1731") + zorns + "\r\f");
}

// Persons enough for a split (1085), the initials spread over the five split files.
void write_split_family(const ScratchDir& dir) {
    write_default_options(dir.path());
    FamilyBuilder f;
    const char* surnames[] = {"Adams", "Grey", "Lund", "Rhys", "Young"};
    for (int n = 1; n <= 1085; ++n) f.person({.name = std::string("Kim ") + surnames[n % 5]});
    f.write(dir.path());
}

std::size_t files_in(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// A full disk during N option 2 leaves the previous work files, and nothing half written that
// velmora-sort could take for a whole list.
TEST(AlphaSortCommand, FullDiskDuringPreparationLeavesThePreviousListToSort) {
    struct Case {
        const char* name;
        std::vector<std::string> rig_options;
        const char* message;
    } cases[] = {
        {"ALPHA1.DTA fails", {"--disk-full"}, "ALPHA1.DTA: No space left on device"},
        {"the third split file fails", {"--fail-write", "4"}, "ALPHA5.DTA: No space left on device"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        write_split_family(dir);
        // A first start makes ALTKEYS.DT4, so that the writes counted are those of option 2.
        ASSERT_EQ(run_rig("print", dir.path(), "{Enter}S{Enter}").status, 0);
        const std::string previous = records({"Old, Bea", "Old, Al"});
        write_file(dir.file("ALPHA1.DTA"), previous);
        set_age(dir.file("ALPHA1.DTA"), 100);
        const std::size_t before = files_in(dir.path());
        const RigRun run = run_rig("print", dir.path(), "{Enter}N{Enter}2{Enter}{Enter}{Enter}S{Enter}", c.rig_options);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.stderr_text;
        EXPECT_NE(run.find(c.message), nullptr) << c.name;
        EXPECT_EQ(read_file(dir.file("ALPHA1.DTA")), previous) << c.name;
        EXPECT_EQ(files_in(dir.path()), before) << c.name << ": no split file and no temporary file is left";
        const CommandRun sort = run_sort(dir.path());
        ASSERT_EQ(sort.status, 0) << c.name << ": " << sort.err;
        EXPECT_EQ(read_file(dir.file("ALPHA2.DTA")), records({"Old, Al", "Old, Bea"})) << c.name;
    }
}

TEST(AlphaSortCommand, CutWorkFileIsRefusedByName) {
    ScratchDir dir;
    std::string cut = records({"b", "a"});
    cut.resize(262144, 'x');
    write_file(dir.file("ALPHA1.DTA"), cut);
    CommandRun run = run_sort(dir.path(), ".");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ALPHA1.DTA is cut short: 262144 bytes"), std::string::npos) << run.err;
    EXPECT_FALSE(exists(dir.file("ALPHA2.DTA")));

    // A split file newer than ALPHA1.DTA, cut in its last record.
    write_file(dir.file("ALPHA1.DTA"), records({"b"}));
    set_age(dir.file("ALPHA1.DTA"), 100);
    write_split(dir, 10);
    write_file(dir.file("ALPHA6.DTA"), record("p6").substr(0, 40));
    run = run_sort(dir.path(), ".");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ALPHA6.DTA is cut short"), std::string::npos) << run.err;
    EXPECT_FALSE(exists(dir.file("ALPHA2.DTA")));
}

}  // namespace
}  // namespace velmora::test
