// The chart tables built from the column rule, against the hand-drawn skeleton and the
// line table; the full-name chart's widened rows.
#include <gtest/gtest.h>

#include "print/ancestors/chart_tables.h"
#include "tests/ancestors/ancestor_test_support.h"

namespace velmora::test {
namespace {

TEST(ChartTables, LineTableIsTheInOrderWalkOfThePositions) {
    const ChartTables& t = chart_tables();
    for (int line = 1; line <= 31; ++line) {
        const ChartLine& l = t.lines[static_cast<std::size_t>(line)];
        EXPECT_EQ(l.position, kLinePosition[static_cast<std::size_t>(line)]) << line;
        EXPECT_EQ(l.generation, line_generation(line)) << line;
        EXPECT_EQ(l.name_column, line_column(line)) << line;
    }
}

TEST(ChartTables, TemplatesMatchTheSkeleton) {
    const ChartTables& t = chart_tables();
    for (int line = 1; line <= 31; ++line) {
        EXPECT_EQ(t.name_row[static_cast<std::size_t>(line)], skeleton_row(line, true)) << "name row of line " << line;
        EXPECT_EQ(t.following_row[static_cast<std::size_t>(line)], skeleton_row(line, false)) << "following row " << line;
    }
}

TEST(ChartTables, WidenedRowsMoveGenerationsThreeAndFourAndDropTheFifthBars) {
    const ChartTables& t = chart_tables();
    // Line 8, the father: underscores 7..47, the bar at 48 (generation 3 now at 49).
    EXPECT_EQ(t.wide_name_row[8], blanks(7) + std::string(41, '_') + "|" + blanks(81));
    EXPECT_EQ(t.wide_following_row[8], blanks(7) + "|" + blanks(40) + "|" + blanks(81));
    // Line 2, a generation-4 father: bars of generations 2 and 3 moved to 7 and 48, his
    // underscores from 89 to 129; the generation-5 bar at 100 is gone.
    EXPECT_EQ(t.wide_name_row[2], blanks(89) + std::string(41, '_'));
    EXPECT_EQ(t.wide_following_row[2], blanks(89) + "|" + blanks(40));
    // Line 12, a generation-3 mother: bar at 48, underscores 49..88, bar at 89.
    EXPECT_EQ(t.wide_name_row[12], blanks(7) + "|" + blanks(40) + "|" + std::string(40, '_') + "|" + blanks(40));
    EXPECT_EQ(widen_template(""), blanks(130));
}

}  // namespace
}  // namespace velmora::test
