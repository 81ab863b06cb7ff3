// velmora-sort: the order of the sorted lines, which work files it sorts, and its failures,
// with ALPHA2.DTA never left half written (--help, --version and usage errors are tested with
// every other command in tests/commands).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "common/options/options.h"
#include "tests/support/command_run.h"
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
    {"\x80", "\x7F", false},       // bytes above 127 by their value, after 127
    {"\xE9t", "zt", false},        // accented letters are not folded
    // Lines longer than a word of eight bytes, compared word by word.
    {"smith, john abd", "SMITH, JOHN ABC", false},
    {"SMITH, JOHN ABC", "smith, john abd", true},
    {"Smith, John Zed", "SMITH, JOHN ZED", false},
    {"abcdefgy", "ABCDEFGZ", true},
    {"abcdefgz", "ABCDEFGY", false},
    {"Abcdefg_", "abcdefgz", false},
    {"abcdefgh[", "ABCDEFGHa", false},
    {"ABCDEFGH\x80", "abcdefgh\x7F", false},
    {"Brown, Ann                 2", "brown, ann                 10", false},
};

TEST(AlphaSortOrder, BytesCompareWithSmallLettersAsCapitals) {
    for (const Order& o : kOrders) {
        EXPECT_EQ(alpha_line_before(o.a, o.b), o.a_first) << "'" << o.a << "' before '" << o.b << "'";
    }
}

// The rule itself, byte by byte, beside the sort's word-at-a-time comparison, on lines that
// differ late, in case only, or around the letters' edges (@ [ ` { and bytes above 127).
TEST(AlphaSortOrder, AgreesWithTheRuleOnSeededRandomLines) {
    const auto rule_before = [](const std::string& a, const std::string& b) {
        const auto weight = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 'a' && u <= 'z' ? u - 32 : u;
        };
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (weight(a[i]) != weight(b[i])) return weight(a[i]) < weight(b[i]);
        return a.size() < b.size();
    };
    const std::string alphabet = "aAzZ@[`{ ,\x7F\x80\xE9\xFFmM";
    std::uint32_t seed = 2026;
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string a;
        for (std::uint32_t k = next(20); k > 0; --k) a += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
        std::string b = a.substr(0, next(static_cast<std::uint32_t>(a.size()) + 1));
        for (std::uint32_t k = next(6); k > 0; --k) b += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
        ASSERT_EQ(alpha_line_before(a, b), rule_before(a, b)) << "'" << a << "' '" << b << "'";
        ASSERT_EQ(alpha_line_before(b, a), rule_before(b, a)) << "'" << b << "' '" << a << "'";
    }
}

TEST(AlphaSortOrder, EqualLinesKeepTheirOrderAndEveryLineEndsInCrLf) {
    // Line ends of every kind; three lines equal in the order; an empty line; no final end.
    const std::string input = "smith, b\r\nBrown\nSMITH, B\rSmith, B\r\n\r\nadams";
    EXPECT_EQ(sorted_text(text_lines(input)), "\r\nadams\r\nBrown\r\nsmith, b\r\nSMITH, B\r\nSmith, B\r\n");
}

TEST(AlphaSortOrder, TextEndsAtControlZ) {
    EXPECT_EQ(sorted_text(text_lines("b\r\na\r\n\x1A" "garbage\r\n")), "a\r\nb\r\n");
}

CommandRun run_sort(const std::string& dir, const std::string& args = "") {
    return run_command_line(std::string(VELMORA_SORT_PATH) + " " + args, dir);
}

TEST(AlphaSortCommand, SortsAlpha1OfTheDataPathOfTheOptions) {
    ScratchDir dir;
    write_default_options(dir.path(), "DATA\\");
    std::filesystem::create_directory(dir.file("DATA"));
    write_file(dir.file("DATA/ALPHA1.DTA"), "Smith, John\r\nadams, Ann\r\nSMITH, Jane\r\n");
    const CommandRun run = run_sort(dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir.file("DATA/ALPHA2.DTA")), "adams, Ann\r\nSMITH, Jane\r\nSmith, John\r\n");
    EXPECT_NE(run.out.find("3 lines"), std::string::npos) << run.out;
}

void set_age(const std::string& path, int seconds_ago) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(path, now - std::chrono::seconds(seconds_ago));
}

void write_split(const ScratchDir& dir, int age) {
    const char* parts[] = {"b3\r\na3\r\n", "g4\r\nF4\r\n", "l5\r\n", "p6\r\n", "z7\r\nT7\r\n"};
    for (int k = 3; k <= 7; ++k) {
        const std::string name = dir.file("ALPHA" + std::to_string(k) + ".DTA");
        write_file(name, parts[k - 3]);
        set_age(name, age);
    }
}

TEST(AlphaSortCommand, SplitFilesNewerThanAlpha1AreSortedAndJoinedInOrder) {
    ScratchDir dir;
    write_file(dir.file("alpha1.dta"), "stale\r\n");
    set_age(dir.file("alpha1.dta"), 100);
    write_split(dir, 10);
    const CommandRun run = run_sort(dir.path(), shell_word(dir.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir.file("ALPHA2.DTA")), "a3\r\nb3\r\nF4\r\ng4\r\nl5\r\np6\r\nT7\r\nz7\r\n");
}

TEST(AlphaSortCommand, Alpha1NewerThanTheSplitFilesIsSortedAlone) {
    ScratchDir dir;
    write_split(dir, 100);
    write_file(dir.file("ALPHA1.DTA"), "new b\r\nnew a\r\n");
    set_age(dir.file("ALPHA1.DTA"), 10);
    write_file(dir.file("Alpha2.Dta"), "old\r\n");
    const CommandRun run = run_sort(dir.path(), ".");
    ASSERT_EQ(run.status, 0) << run.err;
    // The existing file is replaced under its own name.
    EXPECT_EQ(read_file(dir.file("Alpha2.Dta")), "new a\r\nnew b\r\n");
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
    write_file(blocked.file("ALPHA1.DTA"), "b\r\na\r\n");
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
    f.write(dir.path());
    RigRun run = run_rig("print", dir.path(), "{Enter}N{Enter}2{Enter}{Enter}{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const CommandRun sort = run_sort(dir.path());
    ASSERT_EQ(sort.status, 0) << sort.err;
    run = run_rig("print", dir.path(), "{Enter}{F9}{F9}{F9}N{Enter}3{Enter}{Enter}n{Enter}{Enter}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    // The two Smiths compare equal and keep their order of record numbers.
    const auto line = [](const std::string& key, const std::string& rest) {
        std::string l = key;
        l.resize(41, ' ');
        return l + rest + "\r\n";
    };
    EXPECT_EQ(read_file(dir.file("21DEC88.TXT")),
              "Name                                     Num   Birthdate    \r\n \r\n" +
                  line("Able, Al", "    4           ") + line("Brown, Ann", "    2           ") +
                  line("smith, Will", "    11 MAY 1901 ") + line("Smith, Will", "    32 JUN 1902 ") + "\r\f");
}

}  // namespace
}  // namespace velmora::test
