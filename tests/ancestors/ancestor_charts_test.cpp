// The printed ancestor charts end to end through the rig: small families, the menu keys, and
// the printer or disk bytes compared with rows laid out by hand from the chart rules.
#include <gtest/gtest.h>

#include "tests/ancestors/ancestor_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

// Longer than the longest pass of the three-generation chart (a generation-5 name, 101 + 30 = 131
// columns), so one return of this kind reaches column 0 from wherever a pass ends.
const std::string kBackspaces(200, '\b');

// Options whose printer returns without a line feed (crw_o) and backspaces (bcksp) as given.
void write_printer_options(const std::string& dir, int crw_o, int bcksp) {
    // Only these two settings are changed here. With both 0 the tests expect the buffered layout;
    // with either one set they expect separate passes joined by an overprint return.
    write_options(dir, [&](OptionSettings& s) {
        s.CRw_o = crw_o;
        s.Bcksp = bcksp;
    });
}

// Ann (1), her parents Tom (2) and Eve (3), Tom's parents Sam (4) and Joan (5); Sam and
// Joan's marriage has a place but no date.
void build_three_generations(const std::string& dir) {
    // The order of the person calls fixes the record numbers 1 to 5 that kThreeGenerationLines
    // repeats, so a person added in the middle would shift the expected numbers.
    FamilyBuilder f;
    const int ann = f.person({.name = "Ann Hale", .sex = 'F', .birth = "2 FEB 1950", .birth_place = "Leeds"});
    const int tom = f.person({.name = "Tom Hale", .birth = "1 JAN 1920", .death = "3 MAR 1990"});
    const int eve = f.person({.name = "Eve Ross", .sex = 'F', .birth = "4 APR 1925"});
    const int sam = f.person({.name = "Sam Hale", .death = "1970", .death_place = "York"});
    const int joan = f.person({.name = "Joan Pike", .sex = 'F'});
    // The place alone is enough to bring out the marriage line: the chart then shows "Marr" with
    // 15 blanks and the place on the row below.
    f.marriage(sam, joan, {tom}, {.place = "York"});
    f.marriage(tom, eve, {ann}, {.date = "6 JUN 1948"});
    f.write(dir);
}

// The lines of the three generations and their record numbers (0 elsewhere).
const std::map<int, std::pair<std::string, int>> kThreeGenerationLines = {
    {16, {"Ann Hale", 1}}, {8, {"Tom Hale", 2}}, {24, {"Eve Ross", 3}}, {4, {"Sam Hale", 4}}, {12, {"Joan Pike", 5}}};

// The information lines of the three generations by row of the 132-column chart (line L:
// name row 2L - 2, following row 2L - 1) and column, with the chosen person's bars.
struct Info {
    // Counted from 0 over the whole chart at two rows per line.
    int row;
    // Column on the full-width chart. A sheet that starts further right subtracts its own offset.
    std::size_t col;
    std::string text;
};
std::vector<Info> three_generation_info() {
    std::vector<Info> info = {{7, 39, marr("")},         {8, 39, in("York")},           {9, 39, died("1970")},
                              {10, 39, in("York")},      {15, 8, born("1 JAN 1920")},  {16, 8, marr("6 JUN 1948")},
                              {17, 8, died("3 MAR 1990")}, {31, 0, born("2 FEB 1950")}, {32, 0, in("Leeds")},
                              {47, 8, born("4 APR 1925")}};
    // The chosen person owns the nine rows 31 to 39. Ann's birth and birthplace fill the first two
    // and bars fill the other seven; information added for her must shorten this loop by the same
    // number of rows.
    for (int row = 33; row <= 39; ++row) info.push_back({row, 0, kChosenBar});
    return info;
}

// Builds the full-width chart; the narrow test reuses it for its left sheet by changing the sheet
// limits.
OverprintSheet three_generation_chart() {
    OverprintSheet chart;
    for (int line = 1; line <= 31; ++line) {
        const auto it = kThreeGenerationLines.find(line);
        const int record = it == kThreeGenerationLines.end() ? 0 : it->second.second;
        if (it != kThreeGenerationLines.end()) chart.names[static_cast<std::size_t>(line)] = it->second.first;
        // Every line gets a number pass, with 0 where nobody is known. For Tom, column 8 gives 8 +
        // 23 = 31 blanks and then " 2 ", so the digit stands in column 32.
        chart.numbers[static_cast<std::size_t>(line)] = at(static_cast<std::size_t>(line_column(line) + 23), number(record));
    }
    // Passes of one row are printed in the order they are pushed, after the name or number pass
    // and the template.
    for (const Info& i : three_generation_info()) chart.queued[i.row].push_back(at(i.col, i.text));
    return chart;
}

struct NumberingCase {
    // Typed at the numbering question; an empty string sends Enter alone.
    const char* answer;
    int mode;  // 0 none, 1 record numbers, 2 standardized
};

class ChosenPersonWithoutParents : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(ChosenPersonWithoutParents, PrintsOnlyThatPersonWithTheNumbersOfTheMode) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Lone Person", .birth = "1 JAN 1900"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('P', 'A', std::string(GetParam().answer) + ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    OverprintSheet chart;
    chart.names[16] = "Lone Person";
    for (int line = 1; line <= 31; ++line) {
        const int value = GetParam().mode == 2 ? kLinePosition[static_cast<std::size_t>(line)] : line == 16 ? 1 : 0;
        if (GetParam().mode != 0)
            chart.numbers[static_cast<std::size_t>(line)] = at(static_cast<std::size_t>(line_column(line) + 23), number(value));
    }
    // The information line, then the bar of column 7 carried down by the chosen person's
    // empty entries through line 20.
    chart.queued[31] = {born("1 JAN 1900")};
    for (int row = 32; row <= 39; ++row) chart.queued[row] = {kChosenBar};
    expect_bytes(printer_file(dir), kComp + chart.bytes("\r") + kReg);
}

// An empty or unknown answer falls back to record numbers; N and S work in either case.
INSTANTIATE_TEST_SUITE_P(NumberingAnswers, ChosenPersonWithoutParents,
                         ::testing::Values(NumberingCase{"", 1}, NumberingCase{"x", 1}, NumberingCase{"N", 0},
                                           NumberingCase{"n", 0}, NumberingCase{"S", 2}, NumberingCase{"s", 2}));

struct OverprintCase {
    const char* name;
    int crw_o, bcksp;
    // The bytes expected after every pass of a row, before the CR LF that ends it.
    std::string ret;
};

class WideChartOverprinting : public ::testing::TestWithParam<OverprintCase> {};

TEST_P(WideChartOverprinting, EveryPassEndsWithTheOverprintReturn) {
    ScratchDir dir;
    const OverprintCase& c = GetParam();
    write_printer_options(dir.path(), c.crw_o, c.bcksp);
    build_three_generations(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('P', 'A', ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(printer_file(dir), kComp + three_generation_chart().bytes(c.ret) + kReg);
}

// The name function replaces the default numeric suffix. GoogleTest needs such names to be unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Printers, WideChartOverprinting,
                         ::testing::Values(OverprintCase{"CarriageReturn", 1, 0, "\r"},
                                           OverprintCase{"BackspaceOnly", 0, 1, kBackspaces}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A buffered sheet of the three generations as the rules lay it out: each row's buffer is
// its template part with blanks added, the name (without trailing blanks) and the number
// (STR form, name column + 24) written over it, then the information lines; the row is the
// buffer's first `width` characters.
struct BufferedSheet {
    // The generations whose names, numbers and information go on this sheet, and the chart column
    // that becomes its column 0. The defaults describe the full-width chart.
    int first_generation = 1, last_generation = 5, offset = 0;
    // The slice of each skeleton row that is copied to the sheet.
    std::size_t template_from = 0, template_count = 131;
    std::size_t name_extra = 0, name_min = 132, following_extra = 129, width = 132;

    std::string bytes() const {
        const std::vector<Info> info = three_generation_info();
        // Takes the buffer by value and returns it with all the information of that row written
        // in, so it can be applied to name rows and following rows alike.
        const auto with_info = [&](std::string buffer, int row) {
            for (const Info& i : info) {
                // The generation of the column the line stands in.
                const int g = i.col == 0 ? 1 : i.col == 8 ? 2 : i.col == 39 ? 3 : i.col == 70 ? 4 : 5;
                // The generation test must come before the subtraction. On the right sheet a line
                // at column 8 would give 8 - 69, which wraps round to a huge unsigned column.
                if (i.row == row && g >= first_generation && g <= last_generation)
                    buffer = overlay(buffer, i.col - static_cast<std::size_t>(offset), i.text);
            }
            return buffer;
        };
        std::string out;
        for (int line = 1; line <= 31; ++line) {
            const int g = line_generation(line);
            const bool here = g >= first_generation && g <= last_generation;
            // The offset is taken off only for lines that belong to the sheet, so the value never
            // goes negative before the cast; for other lines col is not used.
            const auto col = static_cast<std::size_t>(line_column(line) - (here ? offset : 0));
            const auto it = kThreeGenerationLines.find(line);
            std::string name_row = part(skeleton_row(line, true)) + blanks(name_extra);
            if (name_row.size() < name_min) name_row.resize(name_min, ' ');
            // The name replaces template characters here, where the overprinted chart prints both.
            // "Tom Hale" takes columns 8 to 15 and the underscores go on from column 16.
            if (here && it != kThreeGenerationLines.end()) name_row = overlay(name_row, col, it->second.first);
            std::string following = part(skeleton_row(line, false)) + blanks(following_extra);
            const int record = it == kThreeGenerationLines.end() ? 0 : it->second.second;
            // Numbers are written for every line of the sheet's generations, 0 included. The
            // leading blank takes column + 24, which puts the digit at + 25.
            if (here) following = overlay(following, col + 24, " " + std::to_string(record));
            // Information goes in last and the cut comes after it, so text beyond `width` is lost
            // and a shorter buffer is not filled up.
            out += with_info(name_row, 2 * line - 2).substr(0, width) + "\r\n";
            out += with_info(following, 2 * line - 1).substr(0, width) + "\r\n";
        }
        // Exactly 62 rows and the form feed: there is no closing row as on the overprinted
        // full-width chart.
        return out + "\f";
    }
    // The length check is needed because substr throws when its start lies past the end. Skeleton
    // rows have no trailing blanks, so many are shorter than the right sheet's start at 69 and
    // give an empty part.
    std::string part(const std::string& row) const {
        return row.size() > template_from ? row.substr(template_from, template_count) : std::string();
    }
    // Never lengthens the buffer: text running past the end is cut, and text starting past it is
    // dropped. In a buffer of 60 characters, 30 characters at column 39 would leave 21.
    static std::string overlay(std::string buffer, std::size_t col, const std::string& text) {
        if (col < buffer.size()) buffer.replace(col, std::min(text.size(), buffer.size() - col), text.substr(0, buffer.size() - col));
        return buffer;
    }
};

TEST(WideChartBuffered, ComposesEachRowInOnePassWithTheNumberOneColumnFurtherRight) {
    ScratchDir dir;
    write_printer_options(dir.path(), 0, 0);
    build_three_generations(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', 'A', ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(disk_file(dir), BufferedSheet{}.bytes());

    // The chosen person's following row: its template is empty, so the buffer is 129 long.
    const std::vector<std::string> rows = rows_of(disk_file(dir));
    expect_bytes(rows[31], born("2 FEB 1950") + "    1" + blanks(129 - 26));
    // Tom's number: digits at name column + 25 (the overprinted chart has them at + 24).
    EXPECT_EQ(rows[15].substr(8, 30), born("1 JAN 1920") + "    2    ");
}

TEST(NarrowChartBuffered, WritesSeventyEightColumnsOfEachSheet) {
    ScratchDir dir;
    write_printer_options(dir.path(), 0, 0);
    build_three_generations(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', 'B', ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    BufferedSheet left{.last_generation = 3, .template_count = 69, .name_extra = 60, .name_min = 0,
                       .following_extra = 60, .width = 78};
    BufferedSheet right = left;
    right.first_generation = 4;
    right.last_generation = 5;
    right.offset = 69;
    right.template_from = 69;
    right.template_count = 62;
    expect_bytes(disk_file(dir), "\r\n" + left.bytes() + "\r\n" + right.bytes());
}

TEST(NarrowChart, PrintsGenerationsOneToThreeLeftAndFourAndFiveRight) {
    ScratchDir dir;
    write_default_options(dir.path());
    build_three_generations(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', 'B', ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    OverprintSheet left = three_generation_chart();
    left.last_generation = 3;
    left.template_count = 69;
    left.closing_row = false;
    OverprintSheet right;
    right.first_generation = 4;
    right.offset = 69;
    right.template_from = 69;
    right.template_count = 62;
    for (int line = 1; line <= 31; ++line)
        if (line_generation(line) >= 4)
            right.numbers[static_cast<std::size_t>(line)] = at(static_cast<std::size_t>(line_column(line) - 69 + 23), number(0));
    expect_bytes(disk_file(dir), "\r\n" + left.bytes("\r") + "\r\n" + right.bytes("\r"));
}

// Five generations up the father's line: Ada (1), Ben (2), Cy (3), Dan (4) and Cal (5, chart
// position 16), with Cal's wife Fay (6) and, beyond the main chart, Cal's parents Gus (7)
// and Ida (8) and Gus's parents Abe (9) and Bea (10).
void build_father_line(const std::string& dir) {
    // Creation order gives the record numbers 1 to 10 used in the expected charts.
    FamilyBuilder f;
    const int ada = f.person({.name = "Ada Old", .sex = 'F'});
    const int ben = f.person({.name = "Ben Old"});
    const int cy = f.person({.name = "Cy Old"});
    const int dan = f.person({.name = "Dan Old"});
    // The only one of the main chart's six people with dates and places, so any information line
    // on that chart must be his.
    const int cal = f.person({.name = "Cal Old", .birth = "1800", .birth_place = "Hull", .death = "1870",
                              .death_place = "Bath"});
    const int fay = f.person({.name = "Fay Old", .sex = 'F'});
    const int gus = f.person({.name = "Gus Old", .birth = "1770", .birth_place = "Hull"});
    const int ida = f.person({.name = "Ida Old", .sex = 'F', .death = "1830"});
    const int abe = f.person({.name = "Abe Old"});
    const int bea = f.person({.name = "Bea Old", .sex = 'F'});
    // A wife of 0 leaves the mother unknown, which keeps that side of the chart empty with number
    // 0.
    f.marriage(ben, 0, {ada});
    f.marriage(cy, 0, {ben});
    f.marriage(dan, 0, {cy});
    f.marriage(cal, fay, {dan}, {.date = "1825", .place = "Rye"});
    f.marriage(gus, ida, {cal});
    f.marriage(abe, bea, {gus});
    f.write(dir);
}

// The father line's main chart without information lines (formats C to F print no places
// or dates of the people above generation 5 here, as they have none).
OverprintSheet father_line_chart(int rows_per_line) {
    // Names and numbers are held by line and so suit any row height. Information and bars are held
    // by row, so each caller queues them for its own rows_per_line.
    OverprintSheet chart;
    chart.rows_per_line = rows_per_line;
    const std::map<int, std::pair<std::string, int>> people = {
        {16, {"Ada Old", 1}}, {8, {"Ben Old", 2}}, {4, {"Cy Old", 3}}, {2, {"Dan Old", 4}}, {1, {"Cal Old", 5}}, {3, {"Fay Old", 6}}};
    for (int line = 1; line <= 31; ++line) {
        const auto it = people.find(line);
        if (it != people.end()) chart.names[static_cast<std::size_t>(line)] = it->second.first;
        chart.numbers[static_cast<std::size_t>(line)] =
            at(static_cast<std::size_t>(line_column(line) + 23), number(it == people.end() ? 0 : it->second.second));
    }
    return chart;
}

TEST(SixGenerationChart, StartsWithABlankRowAndAddsTheGenerationSixSheet) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int ada = f.person({.name = "Ada Old", .sex = 'F'});
    const int ben = f.person({.name = "Ben Old"});
    const int cy = f.person({.name = "Cy Old"});
    const int dan = f.person({.name = "Dan Old"});
    const int cal = f.person({.name = "Cal Old"});
    const int fay = f.person({.name = "Fay Old", .sex = 'F'});
    const int gus = f.person({.name = "Gus Old"});
    const int ida = f.person({.name = "Ida Old", .sex = 'F'});
    f.marriage(ben, 0, {ada});
    f.marriage(cy, 0, {ben});
    f.marriage(dan, 0, {cy});
    f.marriage(cal, fay, {dan});
    f.marriage(gus, ida, {cal});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('A', 'C', "1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    OverprintSheet chart = father_line_chart(2);
    for (int row = 31; row <= 39; ++row) chart.queued[row] = {kChosenBar};
    // Four rows per generation-5 position: father's name over 31 underscores, his number,
    // mother's name over a bar and 30 underscores, her number.
    const auto group = [](const std::string& father, int fn, const std::string& mother, int mn) {
        return " " + pad(father, 30) + "\r" + std::string(31, '_') + "\r\n" + "|" + blanks(20) + number(fn) + "\r\n" +
               " " + pad(mother, 30) + "\r" + "|" + std::string(30, '_') + "\r\n" + blanks(21) + number(mn) + "\r\n";
    };
    std::string sheet = group("Gus Old", 7, "Ida Old", 8);
    for (int q = 17; q <= 31; ++q) sheet += group("", 0, "", 0);
    expect_bytes(disk_file(dir), " \r\n" + kComp + chart.bytes("\r") + sheet + "\f" + kReg);
}

TEST(SevenGenerationChart, PrintsFourRowsPerLineAndEightRowGroupsOfGenerationsSixAndSeven) {
    ScratchDir dir;
    write_default_options(dir.path());
    build_father_line(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', 'E', "1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;

    OverprintSheet chart = father_line_chart(4);
    // Cal in generation 5 now shows his places and marriage, one line per row.
    chart.queued = {{1, {at(101, born("1800"))}}, {2, {at(101, in("Hull"))}}, {3, {at(101, marr("1825"))}},
                    {4, {at(101, in("Rye"))}},    {5, {at(101, died("1870"))}}, {6, {at(101, in("Bath"))}}};
    // The chosen person's bars run down its three following rows and lines 17 and 18.
    for (int row = 61; row <= 71; ++row) chart.queued[row] = {kChosenBar};

    const std::string u30(30, '_'), u31(31, '_'), b30 = blanks(30);
    const auto half = [&](char upper, char lower, const std::string& grandfather, int gf, const std::string& parent, int p,
                          const std::string& info1, const std::string& grandmother, int gm) {
        const std::string up(1, upper), low(1, lower);
        return up + blanks(32) + pad(grandfather, 30) + "\r" + at(33, u30) + "\r\n" +                              //
               up + pad(parent, 30) + blanks(21) + number(gf) + "\r" + " " + u31 + "|" + "\r\n" +                  //
               low + info1 + "\r" + at(21, number(p)) + "\r" + at(32, "|" + pad(grandmother, 30)) + "\r" + at(33, u30) +
               "\r\n" + low + "\r" + at(52, number(gm)) + "\r\n";
    };
    // Gus and Ida: birth and death lines only (generation 6 counts as the last one).
    std::string sheets = half(' ', '|', "Abe Old", 9, "Gus Old", 7, born("1770"), "Bea Old", 10) +
                         half('|', ' ', "", 0, "Ida Old", 8, died("1830"), "", 0);
    for (int q = 17; q <= 31; ++q) sheets += half(' ', '|', "", 0, "", 0, "", "", 0) + half('|', ' ', "", 0, "", 0, "", "", 0);
    expect_bytes(disk_file(dir), "\r\n\r\n\r\n" + chart.bytes("\r") + sheets + "\f");
}

struct GenerationFiveCase {
    char format;
    // Blank rows before the chart, and the height of one chart line.
    int lead_rows, rows_per_line;
    std::vector<std::string> info;  // Cal's lines, one per row after his name
};

class GenerationFivePerson : public ::testing::TestWithParam<GenerationFiveCase> {};

TEST_P(GenerationFivePerson, ShowsPlacesAndMarriageOnlyOnTheSevenGenerationChart) {
    ScratchDir dir;
    write_default_options(dir.path());
    build_father_line(dir.path());
    const GenerationFiveCase& c = GetParam();
    const std::string answers = c.format == 'A' ? ",1" : "1";
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', c.format, answers));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::vector<std::string> rows = rows_of(disk_file(dir));
    const auto row = static_cast<std::size_t>(c.lead_rows);
    ASSERT_GT(rows.size(), row + 8);
    expect_bytes(rows[row], at(101, pad("Cal Old", 30)) + "\r" + skeleton_row(1, true) + "\r");
    for (std::size_t k = 0; k < c.info.size(); ++k) {
        const int line = 1 + static_cast<int>(k + 1) / c.rows_per_line;
        const bool name_row = (k + 1) % static_cast<std::size_t>(c.rows_per_line) == 0;
        std::string expected;
        if (name_row) expected = at(70, pad("Dan Old", 30)) + "\r";
        else if (k == 0) expected = at(124, number(5)) + "\r";
        else if (k + 1 == static_cast<std::size_t>(c.rows_per_line) + 1) expected = at(93, number(4)) + "\r";
        expected += skeleton_row(line, name_row) + "\r" + at(101, c.info[k]) + "\r";
        expect_bytes(rows[row + 1 + k], expected) << "row " << k + 1 << " after Cal's name";
    }
}

// Format A leaves out the places and the marriage although the family has them; format E prints
// all six lines in order.
INSTANTIATE_TEST_SUITE_P(
    Charts, GenerationFivePerson,
    ::testing::Values(GenerationFiveCase{'A', 0, 2, {born("1800"), died("1870")}},
                      GenerationFiveCase{'E', 3, 4, {born("1800"), in("Hull"), marr("1825"), in("Rye"), died("1870"), in("Bath")}}));

TEST(FullNameChart, WidensTheRowsAndPrintsWholeNamesAndPlaces) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    const int kid = f.person({.name = "Kid Smythe"});
    const int father = f.person({.name = "Bartholomew Alexander Fitzwilliam Smythe", .birth = "1 JAN 1900",
                                 .birth_place = "Little Snoring-on-the-Marsh, Essex", .death = "2 FEB 1970",
                                 .death_place = "Great Snoring-on-the-Marsh, Norfolk"});
    f.marriage(father, 0, {kid});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), chart_keys('A', 'G', ",1"));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const std::string file = disk_file(dir);
    ASSERT_EQ(file.substr(0, 7), kComp);
    ASSERT_EQ(file.substr(file.size() - 8), "\f" + kReg);
    const std::vector<std::string> rows = rows_of(file.substr(7));

    const std::string bar = "       |";
    // Line 8: the 40-character name over 41 underscores; the bar of generation 3 at 48.
    expect_bytes(rows[14], at(8, "Bartholomew Alexander Fitzwilliam Smythe") + "\r" + blanks(7) + std::string(41, '_') + "|" +
                            blanks(81) + "\r");
    expect_bytes(rows[15], at(31, number(2)) + "\r" + bar + blanks(40) + "|" + blanks(81) + "\r" + at(8, born("1 JAN 1900")) + "\r");
    // A place of 34 characters keeps "   in ", one of 35 stands alone; both are 40 wide.
    expect_bytes(rows[16], bar + blanks(40) + "|" + blanks(81) + "\r" +
                            at(8, "   in " + pad("Little Snoring-on-the-Marsh, Essex", 40)) + "\r");
    expect_bytes(rows[17], bar + blanks(40) + "|" + blanks(81) + "\r" + at(8, died("2 FEB 1970")) + "\r");
    expect_bytes(rows[18], at(90, blanks(40)) + "\r" + bar + blanks(40) + "|" + blanks(40) + std::string(41, '_') + "\r" +
                            at(8, pad("Great Snoring-on-the-Marsh, Norfolk", 40)) + "\r");
    // The chosen person's name is 40 wide at column 0; generation-5 lines print no names or
    // numbers: line 1 is its widened template alone.
    expect_bytes(rows[30], pad("Kid Smythe", 40) + "\r" + blanks(130) + "\r");
    expect_bytes(rows[0], blanks(130) + "\r");
    expect_bytes(rows[3], at(113, number(0)) + "\r" + blanks(89) + "|" + blanks(40) + "\r");
}

struct PauseCase {
    char format;
    int pauses;
};

class PaperPauses : public ::testing::TestWithParam<PauseCase> {};

// With the option Pause: half way through a chart of four rows per line, after the left
// sheet, before the extension sheets and half way through the generation-6-and-7 sheets.
TEST_P(PaperPauses, AskForTheNextPageAtTheChartsPageBreaks) {
    ScratchDir dir;
    write_options(dir.path(), [](OptionSettings& s) { s.Pause = 1; });
    build_father_line(dir.path());
    const char format = GetParam().format;
    // These formats take an empty numbering answer before the person.
    const bool numbering = format == 'A' || format == 'B' || format == 'G';
    // Each comma adds one empty answer, an Enter for one pause. The count must match the pauses
    // exactly so that the final S reaches the menu.
    const std::string answers = (numbering ? ",1" : "1") + std::string(static_cast<std::size_t>(GetParam().pauses), ',');
    const RigRun run = run_rig("print", dir.path(), chart_keys('B', format, answers));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    int pauses = 0;
    // Counts the prompts on the recorded screens that were waiting for a key.
    for (const Screen& s : run.screens)
        if (s.reason == "key" && s.text(23, 40, 31) == "Insert next page and push Enter") ++pauses;
    EXPECT_EQ(pauses, GetParam().pauses);
    EXPECT_EQ(run.last().beeps, 0);
}

// The sums follow from the breaks listed above: B pauses once between its two sheets and C once
// before its extension, while E has all three breaks of a four-row chart with two more
// generations. A and G have none, even with the option on.
INSTANTIATE_TEST_SUITE_P(Formats, PaperPauses,
                         ::testing::Values(PauseCase{'A', 0}, PauseCase{'B', 1}, PauseCase{'C', 1}, PauseCase{'D', 2},
                                           PauseCase{'E', 3}, PauseCase{'F', 5}, PauseCase{'G', 0}));

struct PrinterCase {
    char format;
    int crw_o, bcksp;
    bool refused;
};

class AncestorPrintMenu : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(AncestorPrintMenu, RefusesFormatsCToGOnlyForAPrinterThatCanNeitherBackspaceNorReturn) {
    ScratchDir dir;
    const PrinterCase& c = GetParam();
    write_printer_options(dir.path(), c.crw_o, c.bcksp);
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.write(dir.path());
    // A refused format asks nothing, so only S may follow it. Of the accepted formats tried here,
    // C takes just the person and the others take an empty numbering answer first.
    const std::string keys = menu_keys('P', 'A') + c.format + "{Enter}" +
                             (c.refused ? "" : c.format == 'C' ? "1{Enter}" : "{Enter}1{Enter}") + "S{Enter}";
    const RigRun run = run_rig("print", dir.path(), keys);
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    const bool message = run.find("A and B are the only routines available for printers that don't backspace or CR");
    EXPECT_EQ(message, c.refused);
    EXPECT_EQ(printer_file(dir).empty(), c.refused);
}

// A and B are accepted with both options 0. Either option is enough for C or G, a CRw_o of 2
// counts as well as 1, and the format letter may be in lower case.
INSTANTIATE_TEST_SUITE_P(Printers, AncestorPrintMenu,
                         ::testing::Values(PrinterCase{'C', 0, 0, true}, PrinterCase{'G', 0, 0, true},
                                           PrinterCase{'G', 0, 1, false}, PrinterCase{'C', 2, 0, false},
                                           PrinterCase{'B', 0, 0, false}, PrinterCase{'a', 0, 0, false}));

struct OutOfRangeCase {
    char format;
    int beeps;
};

class AncestorPersonOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(AncestorPersonOutOfRange, ReturnsToTheMenuWithABeepForFormatsAAndG) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.write(dir.path());
    const std::string answers = GetParam().format == 'C' ? "2" : ",2";
    const RigRun run = run_rig("print", dir.path(), chart_keys('P', GetParam().format, answers));
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.last().beeps, GetParam().beeps);
    EXPECT_EQ(run.find("INVALID NUMBER"), nullptr);
    expect_bytes(printer_file(dir), "");
}

// The range test itself applies to all four formats; only the beep differs.
INSTANTIATE_TEST_SUITE_P(Formats, AncestorPersonOutOfRange,
                         ::testing::Values(OutOfRangeCase{'A', 1}, OutOfRangeCase{'G', 1}, OutOfRangeCase{'B', 0},
                                           OutOfRangeCase{'C', 0}));

TEST(AncestorCharts, EscBeforeAPersonInterruptsThePrintout) {
    ScratchDir dir;
    write_default_options(dir.path());
    FamilyBuilder f;
    f.person({.name = "Lone Person"});
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), "{Enter}A{Enter}A{Enter}{Enter}1{Enter}{~Esc}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(printer_file(dir), kComp + "\r\n - Printout interrupted -\r\n\f");
}

TEST(AncestorCharts, PersonChosenByName) {
    ScratchDir dir;
    write_default_options(dir.path());
    build_three_generations(dir.path());
    const RigRun run = run_rig("print", dir.path(), "{Enter}A{Enter}A{Enter}{Enter}Ann Hale{Enter}{F1}S{Enter}");
    ASSERT_EQ(run.status, 0) << run.stderr_text;
    expect_bytes(printer_file(dir), kComp + three_generation_chart().bytes("\r") + kReg);
}

}  // namespace
}  // namespace velmora::test
